// SPDX-License-Identifier: MIT
// The game's options, one list for every window: a window whose tunes the system plays lists
// and takes no option of the game's own synthesiser; every other option reads the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game_options.h"

namespace {
using Arguments = std::vector<std::string>;

// Puts "game" in front as argument zero; ownSynthesiser decides whether --soundfont and --verbose
// exist at all.
GameOptionsRead Read(const Arguments& arguments, bool ownSynthesiser) {
    Arguments all{"game"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ReadGameOptions(all, GameProgramInfo("game"), ownSynthesiser);
}

// Joins the arguments with single spaces, only to label the failing case.
std::string Joined(const Arguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}
}  // namespace

// The check runs for both kinds of window; the options tied to the synthesiser must be missing
// from the system's help, and that help must not list them as ignored either.
TEST(GameOptions, HelpListsOnlyWhatDoesSomethingInThatWindow) {
    const char* everywhere[] = {"--seed <S>", "--record <FILE>", "--scale <N>", "--fullscreen", "--no-sound",
                                "--no-music", "-h, --help", "-v, --version"};
    for (const bool ownSynthesiser : {true, false}) {
        const GameOptionsRead read = Read({"--help"}, ownSynthesiser);
        ASSERT_EQ(read.outcome.exitCode, 0);
        const std::string& help = read.outcome.output;
        for (const char* option : everywhere) EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_EQ(help.find("--soundfont") != std::string::npos, ownSynthesiser) << help;
        EXPECT_EQ(help.find("--verbose") != std::string::npos, ownSynthesiser) << help;
        EXPECT_EQ(help.find("Ignored"), std::string::npos) << help;
        // Position 0 means the help begins with the usage line and the game's one-line
        // description.
        EXPECT_EQ(help.find("Usage: game [options]\nEmberquiver: burn the city, dodge the police.\n"), 0u) << help;
    }
}

TEST(GameOptions, EachWindowReadsTheSameOptionsTheSameWay) {
    // Two exit codes are needed because --soundfont and --verbose are fine with the game's own
    // synthesiser but are usage errors (2) where the system plays the tunes.
    struct Case {
        Arguments arguments;
        std::optional<int> exitCode;           // with the game's own synthesiser
        std::optional<int> exitCodeOnSystems;  // with the system's
        std::string error;                     // standard error, when both say the same
    };
    // Range errors name both bounds and quote the rejected text, for example a --scale of 0 or 7
    // against 1 to 6.
    const std::vector<Case> cases{
        {{}, std::nullopt, std::nullopt, ""},
        {{"--seed", "7", "--scale=3", "--fullscreen", "--no-sound", "--no-music", "--record", "r.txt"},
         std::nullopt, std::nullopt, ""},
        {{"--seed", "4294967296"}, 2, 2,
         "game: --seed takes a whole number from 0 to 4294967295, not '4294967296'. Try 'game --help'.\n"},
        {{"--scale", "7"}, 2, 2, "game: --scale takes a whole number from 1 to 6, not '7'. Try 'game --help'.\n"},
        {{"--scale", "0"}, 2, 2, "game: --scale takes a whole number from 1 to 6, not '0'. Try 'game --help'.\n"},
        {{"--soundfont", "f.sf2"}, std::nullopt, 2, ""},
        {{"--verbose"}, std::nullopt, 2, ""},
        {{"--version"}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        for (const bool ownSynthesiser : {true, false}) {
            const GameOptionsRead read = Read(c.arguments, ownSynthesiser);
            const std::string shown = Joined(c.arguments) + (ownSynthesiser ? " (own synthesiser)" : " (system's)");
            EXPECT_EQ(read.outcome.exitCode, ownSynthesiser ? c.exitCode : c.exitCodeOnSystems) << shown;
            // The error text is compared only where a case gives one, since the synthesiser cases
            // fail differently in each window.
            if (!c.error.empty()) {
                EXPECT_EQ(read.outcome.error, c.error) << shown;
            }
            // Whatever the window, a usage error is exactly one line.
            if (read.outcome.exitCode == 2) {
                EXPECT_EQ(std::count(read.outcome.error.begin(), read.outcome.error.end(), '\n'), 1) << shown;
            }
        }
    }
    // These values are read in the system's window to show that every shared option still lands in
    // its field there; --no-music is left out and so stays false.
    const GameOptions all =
        Read({"--seed", "7", "--scale=3", "--fullscreen", "--no-sound", "--record", "r.txt"}, false).options;
    EXPECT_EQ(all.seed, 7u);
    EXPECT_EQ(all.scale, 3);
    EXPECT_TRUE(all.fullscreen);
    EXPECT_TRUE(all.noSound);
    EXPECT_FALSE(all.noMusic);
    EXPECT_EQ(all.record, "r.txt");
    EXPECT_FALSE(Read({}, true).options.seed.has_value());  // the window takes the system's
    EXPECT_EQ(Read({}, true).options.scale, 0);             // what suits the screen
    const GameOptions synthesiser = Read({"--soundfont", "f.sf2", "--verbose"}, true).options;
    EXPECT_EQ(synthesiser.soundfont, "f.sf2");
    EXPECT_TRUE(synthesiser.verbose);
    // In the system's window --soundfont gets the same message as any other unknown option.
    EXPECT_EQ(Read({"--soundfont", "f.sf2"}, false).outcome.error, "game: unknown option 'soundfont'. Try 'game --help'.\n");
}
