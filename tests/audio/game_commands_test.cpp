// SPDX-License-Identifier: MIT
// The game's side of the audio: the command strings of a whole game in the order they are
// sent, the loop of the game tune, music switched off, the reply numbers and the effects.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "midi_fixture.h"
#include "model/reply_number.h"
#include "support/temp_folder.h"
#include "support/scenarios.h"

using Commands = std::vector<std::string>;

namespace {

// An install folder with blanks in its path, holding the four tunes.
struct Install {
    // Writes the four tunes, each 1000 ms long, under a folder whose name holds a blank.
    Install() {
        for (const char* tune : {"Title", "Game", "Score", "GameOver"})
            folder.Write(std::string("Ember Quiver/Music/") + tune + ".xfm", fixture::NotesFor(1000));
    }
    // The install root the game is given.
    std::string Root() const { return (folder.Path() / "Ember Quiver").string(); }
    // The open command the game is expected to send. The path goes in unquoted, blank and all.
    std::string Open(const char* tune, const char* alias) const {
        return "open " + Root() + "/Music/" + tune + ".xfm type sequencer alias " + alias;
    }
    // Members are built before the constructor body runs, so the folder exists when the tunes are
    // written.
    TempFolder folder{"install"};
};

// The commands that `step` sends.
Commands Sent(TestGame& game, const std::function<void()>& step) {
    // Commands are only ever appended, so everything past the old size was sent by `step`.
    const std::size_t before = game.media.commands.size();
    step();
    return Commands(game.media.commands.begin() + static_cast<std::ptrdiff_t>(before), game.media.commands.end());
}

// A capture that finds no life left: the first officer on the player's cell, found by the
// next frame, which first asks the game tune's place as every frame does.
void LastCapture(TestGame& game) {
    // With no life left, the capture ends the game instead of continuing play.
    game.Edit()->state.Lives = 0;
    scenario::CaptureNow(game);
}

// The done button of the name entry: down to its row, then Ctrl.
void NameEntryDone(TestGame& game) {
    // Six Down presses reach the done row; Ctrl presses it.
    for (int row = 0; row < 6; ++row) game->KeyDown(Key::Down);
    game->KeyDown(Key::Ctrl);
}

// Stops in alias order mid1 to mid4, sent both on a reset and each second while music is off.
const Commands kStopAll = {"stop mid1", "stop mid2", "stop mid3", "stop mid4"};

}  // namespace

TEST(GameCommands, AWholeGameSendsTheTableInOrder) {
    Install install;
    TestGame game(install.Root());
    // Canned replies: a tune length of 1000 and a position of 480, in milliseconds.
    game.media.replies["status mid4 length"] = "1000";
    game.media.replies["status mid4 position"] = "480";

    // Loading closes all four aliases, opens Game to Title as mid4 down to mid1, asks mid4's
    // length, stops all and starts the title tune.
    Commands loading = {"close mid1", "close mid2", "close mid3", "close mid4",
                        install.Open("Game", "mid4"), install.Open("GameOver", "mid3"),
                        install.Open("Score", "mid2"), install.Open("Title", "mid1"), "status mid4 length"};
    loading.insert(loading.end(), kStopAll.begin(), kStopAll.end());
    loading.push_back("play mid1 from 0");
    EXPECT_EQ(Sent(game, [&] { game.LoadToTitle(); }), loading);
    // The length reply is stored as text with a leading blank, as ReplyNumberText writes it.
    EXPECT_EQ(game->State().MusicLength, " 1000");

    EXPECT_EQ(Sent(game, [&] { game.StartGameFromTitle(); }), (Commands{"stop mid1", "play mid4 from 0"}));
    // 34 ms is one frame, and each frame asks the game tune's position once.
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(34); }), (Commands{"status mid4 position"}));
    EXPECT_EQ(game->State().MusicPosition, " 480");
    // A move plays its effect through the sound player, not through media commands.
    EXPECT_EQ(Sent(game, [&] { game->KeyDown(Key::Left); }), Commands{}) << "a step sends no command";
    ASSERT_FALSE(game.sound.played.empty());
    EXPECT_EQ(game.sound.played.back().path, install.Root() + "/Sounds/Move.aux");
    EXPECT_EQ(game.sound.played.back().flags, 3);
    // A position equal to the length, 1000, makes the next frame restart the tune from 0.
    game.media.replies["status mid4 position"] = "1000";
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(34); }), (Commands{"status mid4 position", "play mid4 from 0"}))
        << "the game tune starts again from the frame after its end";
    game.media.replies["status mid4 position"] = "0";
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(34); }), (Commands{"status mid4 position"}));

    // Only the frame's own position query is sent; the Lose effect goes through the sound player.
    EXPECT_EQ(Sent(game, [&] { LastCapture(game); }), Commands{"status mid4 position"})
        << "the capture itself sends nothing";
    ASSERT_FALSE(game.sound.played.empty());
    EXPECT_EQ(game.sound.played.back().path, install.Root() + "/Sounds/Lose.aux");
    ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
    // After the caught pause, game over stops the game tune (mid4) and plays the score tune
    // (mid2).
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(3000); }), (Commands{"stop mid4", "play mid2 from 0"}))
        << "no frame runs in the pause, and game over plays the score tune";
    ASSERT_EQ(game->CurrentMode(), Mode::NameEntry);

    // Finishing the name entry switches from mid2 to mid3.
    EXPECT_EQ(Sent(game, [&] { NameEntryDone(game); }), (Commands{"stop mid2", "play mid3 from 0"}));
    ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
    // Time passes on the finish screen before Ctrl is pressed.
    game->AdvanceBy(3000);
    Commands reset = kStopAll;
    reset.push_back("play mid1 from 0");
    // Ctrl on the finish screen resets: all four stop, and the title tune plays.
    EXPECT_EQ(Sent(game, [&] { game->KeyDown(Key::Ctrl); }), reset);
    EXPECT_EQ(Sent(game, [&] { game->WindowClose(); }),
              (Commands{"close mid1", "close mid2", "close mid3", "close mid4"}));
}

// A reset from the menu and a window close, both in the middle of play.
TEST(GameCommands, ResetAndCloseFromTheMiddleOfAGame) {
    Install install;
    TestGame game(install.Root());
    game.LoadToTitle();
    game.StartGameFromTitle();
    game->AdvanceBy(500);
    Commands reset = kStopAll;
    reset.push_back("play mid1 from 0");
    EXPECT_EQ(Sent(game, [&] { game->MenuClick(MenuItem::NewMenu); }), reset);
    EXPECT_EQ(Sent(game, [&] { game->WindowClose(); }),
              (Commands{"close mid1", "close mid2", "close mid3", "close mid4"}));
    // After the close, 2000 ms of time sends no command at all.
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(2000); }), Commands{}) << "nothing after the end";
}

TEST(GameCommands, MissingTunesStillSendTheirCommandsAndTheGameTuneNeverLoops) {
    TempFolder empty("no-music");
    TestGame game(empty.Path().string());
    game.media.replies["status mid4 position"] = "0";
    game.LoadToTitle();
    // Index 4 is the first open, after the four closes. The missing file's path is empty, which
    // leaves two blanks in a row.
    EXPECT_EQ(game.media.commands[4], "open  type sequencer alias mid4") << "a missing file has no short path";
    // The failed length query leaves the length text empty. Every position text starts with a
    // blank or a minus sign, so none equals it.
    EXPECT_EQ(game->State().MusicLength, "") << "a failed length query leaves a text no position equals";
    game.StartGameFromTitle();
    const Commands frames = Sent(game, [&] { game->AdvanceBy(340); });
    // 340 ms is ten 34 ms frames, each asking the position. Position " 0" never equals "", so no
    // restart is sent.
    EXPECT_EQ(frames, Commands(10, "status mid4 position"));
    EXPECT_EQ(game->State().MusicPosition, " 0");
}

TEST(GameCommands, MusicOffStopsAllFourOnceASecond) {
    Install install;
    TestGame game(install.Root());
    game.LoadToTitle();
    // With music on, the one-second tick sends nothing.
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(1000); }), Commands{}) << "music on: the tick sends nothing";
    game->MenuClick(MenuItem::MusicMenu);
    ASSERT_FALSE(game->Menu().MusicMenu);
    // Once music is off, each second stops all four aliases.
    EXPECT_EQ(Sent(game, [&] { game->AdvanceBy(1000); }), kStopAll);
    EXPECT_EQ(Sent(game, [&] { game.StartGameFromTitle(); }), (Commands{"stop mid1", "play mid4 from 0"}))
        << "play commands are still sent while music is off";
    Commands second = Sent(game, [&] { game->AdvanceBy(1000); });
    // The game tune's frame queries are removed, leaving only what the one-second tick sent.
    std::erase(second, "status mid4 position");
    EXPECT_EQ(second, kStopAll) << "and silenced within a second";
    game->MenuClick(MenuItem::MusicMenu);
    second = Sent(game, [&] { game->AdvanceBy(1000); });
    std::erase(second, "status mid4 position");
    // Switching music back on does not replay anything that was stopped.
    EXPECT_EQ(second, Commands{}) << "switching music on again resumes nothing";
}

// Each effect from the event that plays it, in play with the player at (7, 13) on a building.
TEST(GameCommands, EffectsAskWithFlagsThreeOnlyWhileSoundIsChecked) {
    // Each effect as the game names it, with backslashes, and the event that plays it.
    const struct {
        const char* file;
        void (*cause)(TestGame&);
    } effects[] = {
        {"\\Sounds\\Move.aux", [](TestGame& g) { g->KeyDown(Key::Left); }},
        {"\\Sounds\\Burn.aux", [](TestGame& g) { g->KeyDown(Key::Ctrl); }},
        {"\\Sounds\\Lose.aux", [](TestGame& g) {
             {
                 // The braces end the edit before the frame runs.
                 auto edit = g.Edit();
                 // An officer on the player's cell (7, 13) causes the capture that plays Lose.
                 edit->state.Cop1X = 7, edit->state.Cop1Y = 13;
             }
             g->TimerTick(Timer::Frame);
         }},
        {"\\Sounds\\Power.aux", [](TestGame& g) {
             {
                 auto edit = g.Edit();
                 // A pickup on the player's cell plays Power on the next frame.
                 edit->state.LighterPickupX = 7, edit->state.LighterPickupY = 13;
             }
             g->TimerTick(Timer::Frame);
         }},
    };
    for (const auto& effect : effects) {
        for (const bool sound : {false, true}) {
            // A fresh game per case, so only this event's effect is recorded.
            TestGame game("/games/Ember Quiver");
            {
                auto edit = game.Edit();
                edit->state.PlayerX = 7, edit->state.PlayerY = 13, edit->state.Weapon = Weapon::Match;
                edit->city.Add("2130705");
                edit->compare.MarkTaken("1307");
                edit->timers.Enable(Timer::Frame);
            }
            // Sound starts checked; one click unchecks it.
            if (!sound) game->MenuClick(MenuItem::SoundMenu);
            ASSERT_EQ(game->Menu().SoundMenu, sound);
            effect.cause(game);
            // With sound unchecked the event still happens, but no effect is asked for.
            if (!sound) {
                EXPECT_TRUE(game.sound.played.empty()) << effect.file;
                continue;
            }
            ASSERT_EQ(game.sound.played.size(), 1u) << effect.file;
            // The expected path is the game's own conversion, which the last check below pins
            // down.
            EXPECT_EQ(game.sound.played[0].path, game->Path(effect.file));
            EXPECT_EQ(game.sound.played[0].flags, 3);
        }
    }
    TestGame game("/games/Ember Quiver");
    // The backslash path is appended to the root with forward slashes.
    EXPECT_EQ(game->Path("\\Sounds\\Move.aux"), "/games/Ember Quiver/Sounds/Move.aux");
}

// Positive numbers get a leading blank, and a minus sign takes the blank's place. Surrounding
// blanks, leading zeros, a plus sign and ".0" all drop. 999999999999999 stays whole, while 10^15
// is written " 1e+15".
TEST(GameCommands, RepliesReadAsNumbersAndWrittenWithALeadingBlank) {
    const std::pair<const char*, const char*> numbers[] = {
        {"0", " 0"}, {"1000", " 1000"}, {" 1000 ", " 1000"}, {"1000.0", " 1000"},
        {"1e3", " 1000"}, {"-5", "-5"}, {"2.5", " 2.5"}, {"00042", " 42"},
        {"000", " 0"}, {"999999999999999", " 999999999999999"}, {"0001000000000000000", " 1e+15"},
        {"+7", " 7"},
    };
    for (const auto& [reply, text] : numbers) {
        const auto converted = ReplyNumberText(reply);
        ASSERT_TRUE(converted.has_value()) << reply;
        EXPECT_EQ(*converted, text) << reply;
    }
    // Empty text, blanks, words, a trailing unit, inf and nan are all rejected.
    for (const char* notNumber : {"", "   ", "abc", "12 ms", "stopped", "inf", "nan"})
        EXPECT_FALSE(ReplyNumberText(notNumber).has_value()) << '"' << notNumber << '"';
}

TEST(GameCommands, StatusReplyCountsOnlyUpToItsFirstNul) {
    Install install;
    TestGame game(install.Root());
    // The length 8 keeps the NUL and "999" inside the reply; only "1000" before the NUL may count.
    game.media.replies["status mid4 length"] = std::string("1000\0" "999", 8);
    game.LoadToTitle();
    EXPECT_EQ(game->State().MusicLength, " 1000");
}
