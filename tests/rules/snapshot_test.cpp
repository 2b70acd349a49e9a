// SPDX-License-Identifier: MIT
// The game window's state as a value: its text form gives back every field, awkward texts and
// fractional widths included; a broken text is refused with the line that breaks it; a restore
// puts a new game where the old one stood, drawings and random numbers alike.
#include <gtest/gtest.h>

#include <string>

#include "ports/platform_ports.h"
#include "support/scenarios.h"

namespace {
// A snapshot with every kind of value the text must carry.
GameSnapshot AwkwardSnapshot() {
    TestGame game;
    scenario::Playing(game);
    game->AdvanceBy(1234);
    GameSnapshot s = game->Snapshot();
    s.state.NewCode = "quote \" backslash \\ line\nbreak\ttab \x01\x7f caf\xc3\xa9";
    s.state.MciReply = "";
    s.state.PlayerFrame.Clear();  // empty is not 0
    s.state.Counter = 0;
    s.state.Score = -9007199254740993LL;
    s.state.Cop1X = -32768;
    s.state.Cop1Y = 32767;
    s.controls.LoadBar.width = 48.75 + 1e-13;
    s.controls.NameLabel.caption = "A B\"C";
    s.menu.TurboMenu = true;
    s.timers.Set(Timer::Title, {true, 1, 987654321012LL});
    s.ended = true;
    s.random = "1 2 3";
    return s;
}

TEST(SnapshotText, GivesBackEveryField) {
    const GameSnapshot s = AwkwardSnapshot();
    const std::string text = SnapshotText(s);
    GameSnapshot back;
    std::string error;
    ASSERT_TRUE(ParseSnapshot(text, back, error)) << error;
    EXPECT_EQ(SnapshotText(back), text);
    EXPECT_EQ(back.state.NewCode, s.state.NewCode);
    EXPECT_TRUE(back.state.PlayerFrame.Empty());
    EXPECT_FALSE(back.state.Counter.Empty());
    EXPECT_EQ(back.state.Score.Value(), -9007199254740993LL);
    EXPECT_EQ(back.state.Cop1X, -32768);
    EXPECT_EQ(back.controls, s.controls);  // the width to the last bit
    EXPECT_EQ(back.menu, s.menu);
    EXPECT_EQ(back.city.Entries(), s.city.Entries());
    EXPECT_EQ(back.compare.Text(), s.compare.Text());
    EXPECT_EQ(back.drawings, s.drawings);
    EXPECT_FALSE(back.drawings.empty());
    for (const Timer timer : kAllTimers) {
        EXPECT_EQ(back.timers.Enabled(timer), s.timers.Enabled(timer));
        EXPECT_EQ(back.timers.Interval(timer), s.timers.Interval(timer));
        EXPECT_EQ(back.timers.Due(timer), s.timers.Due(timer));
    }
    EXPECT_EQ(back.timers.Now(), s.timers.Now());
    EXPECT_EQ(back.random, "1 2 3");
    EXPECT_TRUE(back.ended);
}

// A line changed in the text of a good snapshot, and what the reader says of it.
struct BrokenText {
    const char* name;
    std::string from, to;  // the first line starting with `from` becomes `to` ("" drops it); "" is the first line
    std::string said;
};

void PrintTo(const BrokenText& c, std::ostream* os) { *os << c.name; }

class SnapshotTextRefuses : public testing::TestWithParam<BrokenText> {};

TEST_P(SnapshotTextRefuses, ABrokenText) {
    const BrokenText& c = GetParam();
    std::string text = SnapshotText(AwkwardSnapshot());
    const auto at = c.from.empty() ? 0 : text.find("\n" + c.from) + 1;
    ASSERT_TRUE(c.from.empty() || at != 0) << c.from;
    const auto end = text.find('\n', at);
    text.replace(at, end + 1 - at, c.to.empty() ? "" : c.to + "\n");
    GameSnapshot untouched = AwkwardSnapshot(), s = untouched;
    std::string error;
    EXPECT_FALSE(ParseSnapshot(text, s, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_EQ(SnapshotText(s), SnapshotText(untouched)) << "a refused text changed the snapshot";
}

INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotTextRefuses,
    testing::Values(BrokenText{"NoHeader", "", "a saved game 1", "not a saved game"},
                    BrokenText{"MissingField", "state Lives ", "", "fields are missing"},
                    BrokenText{"RepeatedField", "state Lives ", "state Weapon 1", "repeated"},
                    BrokenText{"UnknownField", "state Lives ", "state Lifes 3", "state Lifes 3"},
                    BrokenText{"TooBigForItsField", "state Lives ", "state Lives 32768", "Lives 32768"},
                    BrokenText{"TextInANumber", "state Lives ", "state Lives \"3\"", "Lives"},
                    BrokenText{"NoClosingQuote", "state NewCode ", "state NewCode \"abc", "NewCode"},
                    BrokenText{"BadEscape", "state NewCode ", "state NewCode \"\\q\"", "NewCode"},
                    BrokenText{"ATimerPastTheEleventh", "timer 11 ", "timer 12 1 1000 5", "timer 12"},
                    BrokenText{"AFlagThatIsNotOne", "menu SoundMenu ", "menu SoundMenu 2", "SoundMenu 2"},
                    BrokenText{"AControlShort", "control Grid ", "control Grid 1 \"\" 0 0 641", "control Grid"},
                    BrokenText{"ADrawingWithoutStyle", "drawing ", "drawing Player 1 0 0", "drawing Player"},
                    BrokenText{"CutBeforeTheEnd", "end\n", "", "before its \"end\""},
                    BrokenText{"TextAfterTheEnd", "end\n", "end\nnow 5", "after the end"}),
    [](const testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

TEST(SnapshotText, SetsAFieldByItsName) {
    GameSnapshot s;
    EXPECT_TRUE(s.SetField("Lives", "-1"));
    EXPECT_EQ(s.state.Lives, -1);
    EXPECT_TRUE(s.SetField("Score", "4250"));
    EXPECT_EQ(s.state.Score.Value(), 4250);
    EXPECT_TRUE(s.SetField("Score", "empty"));
    EXPECT_TRUE(s.state.Score.Empty());
    EXPECT_TRUE(s.SetField("NewCode", "0712"));
    EXPECT_EQ(s.state.NewCode, "0712");
    EXPECT_FALSE(s.SetField("Lifes", "3"));
    EXPECT_FALSE(s.SetField("Lives", "40000"));
    EXPECT_FALSE(s.SetField("Lives", "three"));
    EXPECT_EQ(s.state.Lives, -1);
}

// Two games on the same seed: the second restored from the first's snapshot in the middle of
// play, then both played on alike, end in the same state, map picture and random numbers too.
TEST(SnapshotRestore, PlaysOnAsTheGameItWasTakenFrom) {
    struct Game {
        RecordingMedia media;
        RecordingSound sound;
        Mt19937Random random;
        ExistingFileShortPath shortPath;
        RecordingWindows windows;
        RecordingEnd end;
        Ports ports{media, sound, random, shortPath, windows, end, "/nonexistent-emberquiver"};
        GameWindow window{ports, TestPictures()};
        explicit Game(std::uint32_t seed) : random(seed) {}
    };
    Game a(11), b(99);
    a.window.WindowLoad();
    a.window.AdvanceBy(300);
    a.window.KeyDown(Key::Ctrl);  // a game starts
    a.window.AdvanceBy(2500);
    ASSERT_EQ(a.window.CurrentMode(), Mode::Playing);
    ASSERT_TRUE(b.window.Restore(a.window.Snapshot()));
    EXPECT_EQ(SnapshotText(b.window.Snapshot()), SnapshotText(a.window.Snapshot()));
    EXPECT_EQ(b.window.Grid().pixels, a.window.Grid().pixels);
    for (Game* g : {&a, &b}) {
        for (const int key : {Key::Left, Key::Ctrl, Key::Down, Key::Shift, Key::Ctrl, Key::Right}) {
            g->window.KeyDown(key);
            g->window.AdvanceBy(700);
        }
        g->window.AdvanceBy(20000);
    }
    EXPECT_EQ(SnapshotText(b.window.Snapshot()), SnapshotText(a.window.Snapshot()));
    EXPECT_EQ(b.window.Grid().pixels, a.window.Grid().pixels);
    EXPECT_EQ(b.random.Next(), a.random.Next());
}

// A snapshot naming a picture the game does not have, or a random state its source refuses,
// leaves the game as it was.
TEST(SnapshotRestore, RefusesWhatTheGameCannotTake) {
    TestGame game;
    scenario::Playing(game);
    const std::string before = SnapshotText(game->Snapshot());
    const struct {
        const char* name;
        void (*change)(GameSnapshot&);
    } cases[] = {
        {"an unknown sprite set", [](GameSnapshot& s) { s.drawings.push_back({"Dragons", 1, 0, 0}); }},
        {"an image past its set", [](GameSnapshot& s) { s.drawings.push_back({"Enemy", 3, 0, 0}); }},
        {"image number 0", [](GameSnapshot& s) { s.drawings.push_back({"Enemy", 0, 0, 0}); }},
        {"a random state for a source that keeps none", [](GameSnapshot& s) { s.random = "1 2 3"; }},
    };
    for (const auto& c : cases) {
        GameSnapshot s = game->Snapshot();
        s.state.Lives = 1;
        c.change(s);
        EXPECT_FALSE(game->Restore(s)) << c.name;
        EXPECT_EQ(SnapshotText(game->Snapshot()), before) << c.name;
    }
}

TEST(SnapshotRestore, TheMersenneStateComesBackExactly) {
    Mt19937Random a(5);
    for (int i = 0; i < 1000; ++i) a.Next();
    Mt19937Random b(6);
    ASSERT_TRUE(b.RestoreState(a.SavedState()));
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(b.Next(), a.Next()) << i;
    const std::string kept = b.SavedState();
    EXPECT_FALSE(b.RestoreState("1 2 3"));
    EXPECT_FALSE(b.RestoreState(kept + " 7"));
    EXPECT_EQ(b.SavedState(), kept);
}
}  // namespace
