// SPDX-License-Identifier: MIT
// The command line of the game, the installer and the simulator, read before any Qt
// application exists, so that --help and --version work without a display. Every usage
// error is one line on standard error and exit status 2.
#pragma once
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

struct ProgramInfo {
    QString command;      // as the user types it, and as each message starts
    QString title;        // what --version prints before the version
    QString description;  // the first line of --help
    QString positional;   // the name of the one positional argument, empty when none is taken
    QString positionalHelp;
};

// What parsing decided: run the program, or leave with `exitCode` after printing `output`
// (on standard output) and `error` (on standard error).
struct ParseOutcome {
    std::optional<int> exitCode;
    std::string output;
    std::string error;
};

inline constexpr int kUsageError = 2;

// The program's own arguments, as the system gave them.
QStringList ArgumentsOf(int argc, char** argv);

// Adds --help and --version to the parser's own options, parses `arguments` (the program's
// name first) and checks the positional argument. Prints nothing itself.
ParseOutcome ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, const ProgramInfo& info);

// Prints the outcome's texts; the exit status to leave with, or nothing to run on.
std::optional<int> Conclude(const ParseOutcome& outcome);

// A bad value found after parsing: "<command>: <problem>. Try '<command> --help'." on
// standard error; returns kUsageError.
int UsageError(const ProgramInfo& info, const QString& problem);
std::string UsageErrorLine(const ProgramInfo& info, const QString& problem);

// A whole number from 0 to 2^32 - 1, as --seed takes it.
std::optional<std::uint32_t> ParseSeed(const QString& text);

// The project's version, as the build names it.
QString ProgramVersion();
