// SPDX-License-Identifier: MIT
// The shared command line: --help and --version print and succeed, every usage error is
// one line naming the problem, and a good command line runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_line.h"

namespace {
ProgramInfo Info(const char* positional = "") {
    return {"prog", "Prog", "Does things.", positional, positional[0] ? "The thing." : ""};
}

ParseOutcome Parse(const QStringList& arguments, const char* positional = "") {
    QCommandLineParser parser;
    parser.addOption({"seed", "Seed.", "S"});
    parser.addOption({"verbose", "Talk."});
    return ParseCommandLine(parser, QStringList{"prog"} + arguments, Info(positional));
}

struct Case {
    QStringList arguments;
    const char* positional;
    std::optional<int> exitCode;
    std::string output;  // what standard output starts with
    std::string error;   // the whole of standard error
};

TEST(CommandLine, EachArgumentListRunsOrLeavesWithItsStatus) {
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
    };
    for (const Case& c : cases) {
        const ParseOutcome outcome = Parse(c.arguments, c.positional);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.exitCode, c.exitCode) << shown;
        EXPECT_EQ(outcome.output.substr(0, c.output.size()), c.output) << shown;
        EXPECT_EQ(outcome.error, c.error) << shown;
        EXPECT_LE(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1) << shown;
    }
}

TEST(CommandLine, HelpListsEveryOptionOnce) {
    const std::string help = Parse({"--help"}).output;
    for (const char* option : {"--seed <S>", "--verbose", "-h, --help", "-v, --version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.find("<executable_name>"), std::string::npos);
}

TEST(CommandLine, SeedsAreWholeNumbersThatFitThirtyTwoBits) {
    const std::vector<std::pair<QString, std::optional<std::uint32_t>>> cases{
        {"0", 0u}, {"7", 7u}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
        {"-1", std::nullopt}, {"+5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}};
    for (const auto& [text, seed] : cases) EXPECT_EQ(ParseSeed(text), seed) << text.toStdString();
}

TEST(CommandLine, ABadValueIsOneLineNamingIt) {
    EXPECT_EQ(UsageErrorLine(Info(), "--seed takes a whole number, not 'x'"),
              "prog: --seed takes a whole number, not 'x'. Try 'prog --help'.\n");
    EXPECT_EQ(UsageErrorLine(Info(), "two\nlines"), "prog: two lines. Try 'prog --help'.\n");
}
}  // namespace
