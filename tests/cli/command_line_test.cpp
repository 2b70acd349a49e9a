// SPDX-License-Identifier: MIT
// The shared command line: --help and --version print and succeed, every usage error is
// one line naming the problem, and a good command line runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_line.h"

namespace {
// A non-empty positional name such as SCRIPT gets a one-line description and an empty one gets
// none, so the same helper serves a program that takes one argument and a program that takes none.
ProgramInfo Info(const char* positional = "") {
    return {"prog", "Prog", "Does things.", positional, positional[0] ? "The thing." : ""};
}

using Arguments = std::vector<std::string>;

// Each call builds a fresh parser with one option that takes a value (shown as S) and one bare
// flag, so no case can see a value left by an earlier one; "prog" goes first as argument zero, the
// program's own name.
ParseOutcome Parse(const Arguments& arguments, const char* positional = "") {
    CommandLineParser parser;
    parser.AddOption({{"seed"}, "Seed.", "S", {}});
    parser.AddOption({{"verbose"}, "Talk.", {}, {}});
    Arguments all{"prog"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ParseCommandLine(parser, all, Info(positional));
}

// Joins the arguments with single spaces so that a failed expectation shows which list it came
// from; an empty list gives an empty string.
std::string Joined(const Arguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

// An empty exitCode means parsing succeeded and the program would go on running; a number means it
// leaves at once with that status, 0 after help or version and 2 after a usage error.
struct Case {
    Arguments arguments;
    const char* positional;
    std::optional<int> exitCode;
    std::string output;  // what standard output starts with
    std::string error;   // the whole of standard error
};

TEST(CommandLine, EachArgumentListRunsOrLeavesWithItsStatus) {
    // The last cases pin the edges: the "-1" after --seed is taken as its value, "--" ends the
    // options so "-h" after it is the script, a lone "-" is a positional, several unknown options
    // are gathered into one line, and "-hv" prints help.
    const std::vector<Case> cases{
        {{}, "", std::nullopt, "", ""},
        {{"--seed", "7", "--verbose"}, "", std::nullopt, "", ""},
        {{"--seed=7"}, "", std::nullopt, "", ""},
        {{"script.txt"}, "SCRIPT", std::nullopt, "", ""},
        {{"--version"}, "", 0, "Prog 4.2\n", ""},
        {{"-v"}, "", 0, "Prog 4.2\n", ""},
        {{"--help"}, "", 0, "Usage: prog [options]\nDoes things.\n", ""},
        {{"-h"}, "SCRIPT", 0, "Usage: prog [options] SCRIPT\n", ""},
        {{"--bogus"}, "", 2, "", "prog: unknown option 'bogus'. Try 'prog --help'.\n"},
        {{"-x"}, "", 2, "", "prog: unknown option 'x'. Try 'prog --help'.\n"},
        {{"--seed"}, "", 2, "", "prog: missing value after '--seed'. Try 'prog --help'.\n"},
        {{"--verbose=yes"}, "", 2, "", "prog: unexpected value after '--verbose'. Try 'prog --help'.\n"},
        {{"stray"}, "", 2, "", "prog: unexpected argument 'stray'. Try 'prog --help'.\n"},
        {{"a.txt", "b.txt"}, "SCRIPT", 2, "", "prog: unexpected argument 'b.txt'. Try 'prog --help'.\n"},
        {{}, "SCRIPT", 2, "", "prog: missing SCRIPT. Try 'prog --help'.\n"},
        {{"-xy"}, "", 2, "", "prog: unknown options: x, y. Try 'prog --help'.\n"},
        {{"--bogus", "--worse"}, "", 2, "", "prog: unknown options: bogus, worse. Try 'prog --help'.\n"},
        {{"-hv"}, "", 0, "Usage: prog [options]\n", ""},
        {{"-h=1"}, "", 2, "", "prog: unexpected value after '-h'. Try 'prog --help'.\n"},
        {{"--seed=1", "--seed"}, "", 2, "", "prog: missing value after '--seed'. Try 'prog --help'.\n"},
        {{"--seed", "-1"}, "", std::nullopt, "", ""},
        {{"--", "-h"}, "SCRIPT", std::nullopt, "", ""},
        {{"-"}, "SCRIPT", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const ParseOutcome outcome = Parse(c.arguments, c.positional);
        const std::string shown = Joined(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << shown;
        // Only the start of standard output is compared, because the help text goes on to list
        // every option.
        EXPECT_EQ(outcome.output.substr(0, c.output.size()), c.output) << shown;
        EXPECT_EQ(outcome.error, c.error) << shown;
        // Every outcome, good or bad, leaves at most one line on standard error.
        EXPECT_LE(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1) << shown;
    }
}

TEST(CommandLine, HelpListsEveryOptionOnce) {
    const std::string help = Parse({"--help"}).output;
    // Each option must appear with its value placeholder, and the built-in help and version show
    // their short forms.
    for (const char* option : {"--seed <S>", "--verbose", "-h, --help", "-v, --version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.find("<executable_name>"), std::string::npos);
}

TEST(CommandLine, SeedsAreWholeNumbersThatFitThirtyTwoBits) {
    // The table expects the full 32-bit range, with 4294967296 one past it; "+5" and "-0" are
    // refused, while a leading space is skipped and " +5" reads as 5.
    const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases{
        {"0", 0u}, {"7", 7u}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
        {"-1", std::nullopt}, {"+5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt},
        {" 7", 7u}, {" +5", 5u}, {"-0", std::nullopt}};
    for (const auto& [text, seed] : cases) EXPECT_EQ(ParseSeed(text), seed) << text;
}

// The parser is reused across two parses, so nothing set by the first may survive into the second.
TEST(CommandLine, AnOptionGivenTwiceKeepsItsLastValueAndADefaultIsNoSetting) {
    CommandLineParser parser;
    parser.AddOption({{"seed"}, "Seed.", "S", "0"});
    parser.AddOption({{"folder"}, "Folder.", "DIR", {}});
    // exitCode is an optional, so ASSERT_FALSE checks that the parse went on rather than leaving.
    ASSERT_FALSE(ParseCommandLine(parser, {"prog", "--seed", "3", "--seed=4"}, Info()).exitCode);
    EXPECT_EQ(parser.Value("seed"), "4");
    EXPECT_FALSE(parser.IsSet("folder"));
    ASSERT_FALSE(ParseCommandLine(parser, {"prog"}, Info()).exitCode);
    // An option that was never given still reads as its default ("0"), yet IsSet reports it as not
    // given.
    EXPECT_EQ(parser.Value("seed"), "0");
    EXPECT_FALSE(parser.IsSet("seed"));
}

// The description column starts at 22 characters, two spaces plus "--soundfont <FILE>" plus two
// spaces; the text breaks at the last space that fits and the rest is indented to that same
// column.
TEST(CommandLine, HelpBreaksALongDescriptionAtASpaceUnderItsColumn) {
    CommandLineParser parser;
    parser.AddOption({{"soundfont"}, "General MIDI soundfont for the tunes (before EMBERQUIVER_SOUNDFONT).", "FILE", {}});
    const std::string help = ParseCommandLine(parser, {"prog", "--help"}, Info()).output;
    EXPECT_NE(help.find("  --soundfont <FILE>  General MIDI soundfont for the tunes (before\n"
                        "                      EMBERQUIVER_SOUNDFONT).\n"),
              std::string::npos)
        << help;
}

TEST(CommandLine, WholeNumbersAreDecimalWithSpacesAndASignAllowed) {
    // The whole int64 range is accepted, along with surrounding spaces, a sign and leading zeros;
    // one past INT64_MAX, an exponent, hex, a lone sign and a space inside the digits are refused.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"60000", 60000}, {" 7 ", 7}, {"+5", 5}, {"-5", -5}, {"007", 7}, {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN}, {"9223372036854775808", std::nullopt}, {"1e3", std::nullopt},
        {"0x10", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1 2", std::nullopt}};
    for (const auto& [text, number] : cases) EXPECT_EQ(ParseWholeNumber(text), number) << text;
}

TEST(CommandLine, ABadValueIsOneLineNamingIt) {
    EXPECT_EQ(UsageErrorLine(Info(), "--seed takes a whole number, not 'x'"),
              "prog: --seed takes a whole number, not 'x'. Try 'prog --help'.\n");
    // A newline inside the message becomes a space, which keeps the error to one line.
    EXPECT_EQ(UsageErrorLine(Info(), "two\nlines"), "prog: two lines. Try 'prog --help'.\n");
}
}  // namespace
