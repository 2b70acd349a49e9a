// SPDX-License-Identifier: MIT
// The command line of the game, the installer and the simulator, read before any window
// system exists, so that --help and --version work without a display. Every usage error is
// one line on standard error and exit status 2. The grammar is the usual one of desktop
// programs: --name, --name=value or --name value, short options that may be run together
// (-hv), "--" ending the options and "-" meaning standard input.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProgramInfo {
    std::string command;      // as the user types it, and as each message starts
    std::string title;        // what --version prints before the version
    std::string description;  // the first line of --help
    std::string positional;   // the name of the one positional argument, empty when none is taken
    std::string positionalHelp;
};

struct CommandLineOption {
    std::vector<std::string> names;  // one letter for a short name ("h"), longer for a long one ("help")
    std::string description;
    std::string valueName;  // empty for a switch that takes no value
    std::string defaultValue;
};

// The options a program takes and, once parsed, what the command line gave them.
class CommandLineParser {
public:
    void AddOption(CommandLineOption option);
    // Whether the option was given (a default value does not count).
    bool IsSet(const std::string& name) const;
    // The option's last given value, else its default.
    std::string Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    // Reads `arguments` (the program's name first). On a fault, the problem as one sentence
    // ("Unknown option 'x'.") and false; the options seen so far stay recorded.
    bool Parse(const std::vector<std::string>& arguments, std::string& problem);
    // The option and argument lists of --help, each entry's description wrapped to the terminal.
    std::string OptionsHelp(const std::string& positional, const std::string& positionalHelp) const;

private:
    int Find(const std::string& name) const;  // the option's index, -1 when unknown
    struct Given {
        bool set = false;
        std::vector<std::string> values;
    };
    std::vector<CommandLineOption> options_;
    std::vector<Given> given_;
    std::vector<std::string> positional_;
};

// What parsing decided: run the program, or leave with `exitCode` after printing `output`
// (on standard output) and `error` (on standard error).
struct ParseOutcome {
    std::optional<int> exitCode;
    std::string output;
    std::string error;
};

inline constexpr int kUsageError = 2;

// The program's own arguments in UTF-8 (on Windows read from the system's wide command line,
// so that a file named in any language arrives whole).
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// Adds --help and --version to the parser's own options, parses `arguments` (the program's
// name first) and checks the positional argument. Prints nothing itself.
ParseOutcome ParseCommandLine(CommandLineParser& parser, const std::vector<std::string>& arguments,
                              const ProgramInfo& info);

// Prints the outcome's texts; the exit status to leave with, or nothing to run on.
std::optional<int> Conclude(const ParseOutcome& outcome);

// A bad value found after parsing: "<command>: <problem>. Try '<command> --help'." on
// standard error; returns kUsageError.
int UsageError(const ProgramInfo& info, const std::string& problem);
std::string UsageErrorLine(const ProgramInfo& info, const std::string& problem);

// A whole number in decimal, spaces around it allowed, a sign in front of it allowed; nothing
// when it is not one or does not fit 64 bits.
std::optional<std::int64_t> ParseWholeNumber(const std::string& text);

// A whole number from 0 to 2^32 - 1, as --seed takes it.
std::optional<std::uint32_t> ParseSeed(const std::string& text);

// The project's version, as the build names it.
std::string ProgramVersion();
