// SPDX-License-Identifier: MIT
// The parser and the one-line usage errors. The messages, the help's layout and the way
// values are read stay those the programs have always had, since scripts and people rely on them.
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "wide_text.h"
#endif

namespace {
std::string TryHelp(const ProgramInfo& info) { return "Try '" + info.command + " --help'."; }

// An outcome that leaves with status 2, with nothing on standard output and the problem as the
// single error line.
ParseOutcome Fail(const ProgramInfo& info, const std::string& problem) {
    return {kUsageError, {}, UsageErrorLine(info, problem)};
}

// The space and the codes from tab to carriage return; nothing else counts as a space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next character of UTF-8 text, whole (a short option is one letter, whatever its script).
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    // Starts one byte past `at` and skips the continuation bytes, whose top two bits are 10. For
    // "-é", with é as the two bytes C3 A9, the length at 1 is 2. A lead byte with no continuation
    // after it counts as one.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// One entry of --help: the names in a column of `width`, the description beside them, broken
// at spaces so that no line passes 79 columns.
std::string WrapEntry(const std::string& names, int width, const std::string& description) {
    const std::string indentation = "  ";
    std::size_t nameIndex = 0;
    // Hands out the names `width` characters at a time, so names wider than the column go on over
    // the following lines. Once the names are used up it gives empty text, which `justified` pads
    // to blanks. Any names left after the description go on lines of their own, unpadded.
    auto nextNameSection = [&]() {
        std::string section = names.substr(std::min(nameIndex, names.size()), static_cast<std::size_t>(width));
        nameIndex += section.size();
        return section;
    };
    auto justified = [&](std::string s) {
        if (s.size() < static_cast<std::size_t>(width)) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
        return s;
    };

    std::string text;
    std::ptrdiff_t lineStart = 0;
    std::ptrdiff_t lastBreakable = -1;
    // The columns left for the description after the indentation, the name column and one space.
    // With a column of 15 this is 79 - 18 = 61.
    const int max = 79 - (static_cast<int>(indentation.size()) + width + 1);
    int x = 0;
    const auto len = static_cast<std::ptrdiff_t>(description.size());
    // `x` counts the characters of the current line, and `lastBreakable` is the last space seen on
    // it (-1 when there is none).
    for (std::ptrdiff_t i = 0; i < len; ++i) {
        ++x;
        const char c = description[static_cast<std::size_t>(i)];
        if (IsSpace(c)) lastBreakable = i;
        std::ptrdiff_t breakAt = -1;
        std::ptrdiff_t nextLineStart = -1;
        // A line ends in one of three ways. Past the limit with a space seen, it breaks at that
        // space and drops it. At the limit with no space, it cuts the word there. At the
        // description's last character or at a newline, it ends there, and the newline itself is
        // not copied.
        if (x > max && lastBreakable != -1) {
            breakAt = lastBreakable;
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == -1) || i == len - 1) {
            breakAt = i + 1;
            nextLineStart = breakAt;
        } else if (c == '\n') {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt != -1) {
            text += indentation + justified(nextNameSection()) + ' ';
            text += description.substr(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(breakAt - lineStart));
            text += '\n';
            x = 0;
            lastBreakable = -1;
            lineStart = nextLineStart;
            // Only one space is skipped, so any further spaces stay at the start of the next line.
            if (lineStart < len && IsSpace(description[static_cast<std::size_t>(lineStart)])) ++lineStart;
            i = lineStart;
        }
    }
    while (nameIndex < names.size()) text += indentation + nextNameSection() + '\n';
    return text;
}

// The usage line, the description, a blank line, then the option and argument lists. For a command
// "x" with no positional argument, the first line reads "Usage: x [options]".
std::string HelpText(const CommandLineParser& parser, const ProgramInfo& info) {
    std::string text = "Usage: " + info.command + " [options]";
    if (!info.positional.empty()) text += ' ' + info.positional;
    text += '\n';
    if (!info.description.empty()) text += info.description + '\n';
    text += '\n';
    return text + parser.OptionsHelp(info.positional, info.positionalHelp);
}
}  // namespace

// Each option gets a Given at the same index, so Find's index serves both vectors.
void CommandLineParser::AddOption(CommandLineOption option) {
    options_.push_back(std::move(option));
    given_.emplace_back();
}

// Searches in the order the options were added, so a name shared by two options finds the first
// one added. The names are looked up without their dashes.
int CommandLineParser::Find(const std::string& name) const {
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (std::find(options_[i].names.begin(), options_[i].names.end(), name) != options_[i].names.end())
            return static_cast<int>(i);
    return -1;
}

bool CommandLineParser::IsSet(const std::string& name) const {
    const int index = Find(name);
    return index >= 0 && given_[static_cast<std::size_t>(index)].set;
}

// An unknown name gives empty text. A repeated option gives its last value, so "--seed 1 --seed 2"
// reads as 2.
std::string CommandLineParser::Value(const std::string& name) const {
    const int index = Find(name);
    if (index < 0) return {};
    const Given& given = given_[static_cast<std::size_t>(index)];
    return given.values.empty() ? options_[static_cast<std::size_t>(index)].defaultValue : given.values.back();
}

bool CommandLineParser::Parse(const std::vector<std::string>& arguments, std::string& problem) {
    // Clears the results of any earlier parse, so the same parser can read a command line again.
    for (Given& given : given_) given = {};
    positional_.clear();
    std::string valueProblem;  // the last missing or unexpected value
    std::vector<std::string> unknown;
    bool error = false;
    bool onlyPositional = false;

    // Records a found option; false (and its name kept) when there is none of that name.
    auto found = [&](const std::string& name) {
        const int index = Find(name);
        if (index < 0) {
            unknown.push_back(name);
            return false;
        }
        given_[static_cast<std::size_t>(index)].set = true;
        return true;
    };
    // Takes the option's value from "=value" or the next argument.
    auto takeValue = [&](const std::string& name, const std::string& argument, std::size_t& next) {
        const int index = Find(name);
        // An unknown name was already recorded by `found`, so nothing more is reported here.
        if (index < 0) return true;
        const std::size_t assign = argument.find('=');
        Given& given = given_[static_cast<std::size_t>(index)];
        if (!options_[static_cast<std::size_t>(index)].valueName.empty()) {
            // With no "=", the value is the next argument, whatever it looks like: "--seed --help"
            // gives --seed the value "--help".
            if (assign == std::string::npos) {
                if (next + 1 >= arguments.size()) {
                    // Moving `next` to the end of the arguments ends the main loop after this
                    // argument.
                    ++next;
                    valueProblem = "Missing value after '" + argument + "'.";
                    return false;
                }
                given.values.push_back(arguments[++next]);
            } else {
                given.values.push_back(argument.substr(assign + 1));
            }
        } else if (assign != std::string::npos) {
            // A switch given "=value" is refused: "--fullscreen=1" reports "Unexpected value after
            // '--fullscreen'.".
            valueProblem = "Unexpected value after '" + argument.substr(0, assign) + "'.";
            return false;
        }
        return true;
    };

    // Index 0 is the program's name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyPositional) {
            positional_.push_back(argument);
        } else if (argument.rfind("--", 0) == 0) {
            if (argument.size() > 2) {
                // The name runs from after "--" up to the first "=", so "--seed=5" looks up
                // "seed".
                const std::string name = argument.substr(2, argument.find('=') == std::string::npos
                                                                 ? std::string::npos
                                                                 : argument.find('=') - 2);
                if (!found(name) || !takeValue(name, argument, i)) error = true;
            } else {
                // A bare "--" makes every later argument positional, even one that starts with a
                // dash.
                onlyPositional = true;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            // Short options run together: "-hv" is "-h -v"; a short option with a value takes
            // the rest of the word ("-sVALUE", "-s=VALUE") or the next argument.
            std::string name;
            bool valueFound = false;
            for (std::size_t at = 1; at < argument.size();) {
                const std::size_t length = CharacterLength(argument, at);
                name = argument.substr(at, length);
                at += length;
                // An unknown letter is recorded and the rest of the word is still read, so "-xh"
                // reports x and also sets h.
                if (!found(name)) {
                    error = true;
                    continue;
                }
                const int index = Find(name);
                // The first letter that takes a value ends the word. What follows it, less one
                // leading "=", is its value, so "-s5" and "-s=5" both give 5. With nothing after
                // the letter, `valueFound` stays false and the value comes from the next argument
                // below.
                if (!options_[static_cast<std::size_t>(index)].valueName.empty()) {
                    if (at < argument.size()) {
                        if (argument[at] == '=') ++at;
                        given_[static_cast<std::size_t>(index)].values.push_back(argument.substr(at));
                        valueFound = true;
                    }
                    break;
                }
                // A switch followed by "=" stops the reading, and takeValue below then refuses the
                // value: "-h=1" gives "Unexpected value after '-h'.".
                if (at < argument.size() && argument[at] == '=') break;
            }
            // This runs only for the word's last letter read. A switch passes, and a value-taking
            // letter at the end of the word takes the next argument. An unknown last letter finds
            // no option here and adds nothing.
            if (!valueFound && !takeValue(name, argument, i)) error = true;
        } else {
            positional_.push_back(argument);  // a lone "-" too: standard input
        }
    }
    // A value problem comes before unknown names, and only the last value problem is kept. Several
    // unknown names are reported together in the order met, as "Unknown options: x, y.".
    if (!valueProblem.empty()) {
        problem = valueProblem;
    } else if (unknown.size() == 1) {
        problem = "Unknown option '" + unknown.front() + "'.";
    } else if (unknown.size() > 1) {
        problem = "Unknown options: ";
        for (std::size_t i = 0; i < unknown.size(); ++i) problem += (i > 0 ? ", " : "") + unknown[i];
        problem += '.';
    } else {
        problem.clear();
    }
    return !error;
}

std::string CommandLineParser::OptionsHelp(const std::string& positional, const std::string& positionalHelp) const {
    std::string text;
    if (!options_.empty()) text += "Options:\n";
    std::vector<std::string> columns;
    std::size_t longest = 0;
    for (const CommandLineOption& option : options_) {
        std::string names;
        for (const std::string& name : option.names) {
            if (!names.empty()) names += ", ";
            // A one-letter name gets one dash and a longer one gets two, so {"h", "help"} becomes
            // "-h, --help". A value name is added after the names, as "--seed <S>".
            names += (name.size() == 1 ? "-" : "--") + name;
        }
        if (!option.valueName.empty()) names += " <" + option.valueName + ">";
        longest = std::max(longest, names.size());
        columns.push_back(std::move(names));
    }
    longest = std::max(longest, positional.size());  // one column for options and arguments alike
    // The column is one wider than the longest entry, capped at 50: a longest entry of 14 gives
    // 15. Wider names wrap within the column.
    const int width = static_cast<int>(std::min<std::size_t>(50, longest + 1));
    for (std::size_t i = 0; i < options_.size(); ++i) text += WrapEntry(columns[i], width, options_[i].description);
    if (!positional.empty()) {
        if (!options_.empty()) text += '\n';
        text += "Arguments:\n";
        text += WrapEntry(positional, width, positionalHelp);
    }
    return text;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
#ifdef _WIN32
    // The narrow argv holds the system's code page, which cannot spell every file name.
    int count = 0;
    // If the wide command line cannot be split, the narrow argv is used as it is. The array is
    // freed with LocalFree only after every argument has been copied.
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv, argv + argc);
}

ParseOutcome ParseCommandLine(CommandLineParser& parser, const std::vector<std::string>& arguments,
                              const ProgramInfo& info) {
    // These are added after the program's own options, so they come last in --help. A program
    // option named "h", "help", "v" or "version" would be found ahead of them.
    parser.AddOption({{"h", "help"}, "Show this help and exit.", {}, {}});
    parser.AddOption({{"v", "version"}, "Show the version and exit.", {}, {}});
    std::string problem;
    if (!parser.Parse(arguments, problem)) {
        // Parse's sentence becomes the middle of the usage line: "Unknown option 'x'." becomes
        // "unknown option 'x'", and UsageErrorLine adds the period and the hint.
        if (!problem.empty() && problem.back() == '.') problem.pop_back();
        if (!problem.empty()) problem[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(problem[0])));
        return Fail(info, problem);
    }
    // --help takes precedence over --version and over the positional check. Both leave with status
    // 0 and print on standard output.
    if (parser.IsSet("help")) return {0, HelpText(parser, info), {}};
    if (parser.IsSet("version")) return {0, info.title + ' ' + ProgramVersion() + '\n', {}};
    const std::vector<std::string>& positional = parser.Positional();
    // At most one positional argument is taken, and exactly one when the program names it. For a
    // program that takes none, "x foo" fails with "unexpected argument 'foo'".
    const std::size_t allowed = info.positional.empty() ? 0 : 1;
    if (positional.size() > allowed) return Fail(info, "unexpected argument '" + positional[allowed] + "'");
    if (positional.size() < allowed) return Fail(info, "missing " + info.positional);
    // No exit code, so the program runs on.
    return {};
}

// Writes both texts, either of which may be empty. The result has no value when parsing says to
// run.
std::optional<int> Conclude(const ParseOutcome& outcome) {
    std::fputs(outcome.output.c_str(), stdout);
    std::fputs(outcome.error.c_str(), stderr);
    std::fflush(stdout);
    return outcome.exitCode;
}

std::string UsageErrorLine(const ProgramInfo& info, const std::string& problem) {
    std::string line = problem;
    std::replace(line.begin(), line.end(), '\n', ' ');  // one line, whatever the parser said
    // A command "x" and the problem "missing FILE" give "x: missing FILE. Try 'x --help'.".
    return info.command + ": " + line + ". " + TryHelp(info) + "\n";
}

int UsageError(const ProgramInfo& info, const std::string& problem) {
    std::fputs(UsageErrorLine(info, problem).c_str(), stderr);
    return kUsageError;
}

namespace {
// Digits after an optional sign, with spaces around; the magnitude, or nothing when there is
// no number or it passes `limit`.
std::optional<std::uint64_t> Magnitude(const std::string& text, bool& negative, std::uint64_t limit) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    negative = false;
    // Only one sign is read, so "+-5" fails at the '-' as a non-digit. Empty text, spaces alone or
    // a lone sign give no number.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // This tests for overflow before multiplying. With a limit of 255, the value 25 followed
        // by the digit 6 is refused because (255 - 6) / 10 = 24, while 25 followed by 5 passes
        // because 250 / 10 = 25.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}
}  // namespace

std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
    bool negative = false;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A limit one above the largest int64 lets "-9223372036854775808" through, and the positive
    // side then refuses that magnitude.
    const auto magnitude = Magnitude(text, negative, limit + 1);
    if (!magnitude || (!negative && *magnitude > limit)) return std::nullopt;
    // The minimum is returned directly, since negating its magnitude as an int64 would overflow.
    if (negative) return *magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int64_t>(*magnitude);
}

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    // Only a leading plus is refused: " +5" has always been taken.
    bool negative = false;
    // The limit is 4294967295. Any minus sign is refused, even in "-0".
    const auto magnitude = Magnitude(text, negative, 0xFFFFFFFFull);
    if (!magnitude || negative || text.rfind('+', 0) == 0) return std::nullopt;
    return static_cast<std::uint32_t>(*magnitude);
}

std::string ProgramVersion() { return EMBERQUIVER_VERSION; }
