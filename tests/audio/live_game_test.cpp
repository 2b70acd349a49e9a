// SPDX-License-Identifier: MIT
// The game on the real audio layer, rendered offline in step with its virtual clock: each
// mode sounds its own tune, the game tune starts over at its end without a gap, and music
// switched off falls silent within a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"
#include "ports/platform_ports.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {

class LiveGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
        for (const auto& [tune, ms] : {std::pair{"Title", 3000}, {"Game", 1000}, {"Score", 3000}, {"GameOver", 2000}})
            folder.Write(std::string("Ember Quiver/Music/") + tune + ".xfm", fixture::NotesFor(ms));
        window.WindowLoad();
        Run(200);
    }
    // Runs the game and its sound for `ms`; returns the quietest peak of any 100 ms in it.
    float Run(int ms) {
        std::vector<float> buffer(2 * kStep);
        float quietest = 1, windowPeak = 0;
        for (int t = 1; t <= ms / 10; ++t) {
            window.AdvanceBy(10);
            audio.Render(buffer.data(), kStep);
            for (float s : buffer) windowPeak = std::max(windowPeak, std::fabs(s));
            if (t % 10 == 0) quietest = std::min(quietest, std::exchange(windowPeak, 0.0f));
        }
        return quietest;
    }
    int Position(const char* alias) {
        std::string reply;
        EXPECT_TRUE(audio.Media().Send(std::string("status ") + alias + " position", reply)) << alias;
        return reply.empty() ? -1 : std::stoi(reply);
    }

    static constexpr int kStep = MixedAudio::kSampleRate / 100;  // 10 ms
    std::optional<std::string> soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    TempFolder folder{"live"};
    MixedAudio audio{soundfont};
    ScriptedRandom random;
    FileShortPath shortPath;
    RecordingWindows windows;
    RecordingEnd end;
    Ports ports{audio.Media(), audio.Sound(), random, shortPath, windows, end,
                (folder.Path() / "Ember Quiver").string()};
    GameWindow window{ports, TestPictures()};
};

}  // namespace

TEST_F(LiveGame, EachModeSoundsItsTuneAndTheGameTuneLoops) {
    ASSERT_EQ(window.CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(window.State().MusicLength, " 1000");
    EXPECT_GT(Run(500), 0.01f) << "the title tune plays at the title";
    EXPECT_GT(Position("mid1"), 400);

    const int title = Position("mid1");
    window.KeyDown(Key::Ctrl);
    ASSERT_EQ(window.CurrentMode(), Mode::Playing);
    EXPECT_GT(Run(2500), 0.01f) << "the game tune plays on over its ends without a gap";
    EXPECT_LT(Position("mid4"), 1000) << "and has started over";
    EXPECT_EQ(Position("mid1"), title) << "the title tune was stopped where it stood";

    {  // the last capture: the first officer on the player's cell, found by the next frame
        GameSnapshot edit = window.Snapshot();
        edit.state.Lives = 0;
        edit.state.Cop1X = edit.state.PlayerX, edit.state.Cop1Y = edit.state.PlayerY;
        RestoreEdited(window, edit);
    }
    Run(3000 + kFrameIntervalMs);
    ASSERT_EQ(window.CurrentMode(), Mode::NameEntry);
    const int held = Position("mid4");
    EXPECT_GT(Run(500), 0.01f) << "the score tune plays at the name entry";
    EXPECT_GT(Position("mid2"), 400);
    EXPECT_EQ(Position("mid4"), held) << "the game tune is stopped";

    for (int row = 0; row < 6; ++row) window.KeyDown(Key::Down);
    window.KeyDown(Key::Ctrl);  // the done button
    ASSERT_EQ(window.CurrentMode(), Mode::FinishScreen);
    EXPECT_GT(Run(500), 0.01f) << "the game-over tune plays on the finish screen";
    EXPECT_GT(Position("mid3"), 400);
    Run(2600);
    window.KeyDown(Key::Ctrl);
    ASSERT_EQ(window.CurrentMode(), Mode::TitleMenu);
    EXPECT_GT(Run(300), 0.01f);
    EXPECT_LT(Position("mid1"), 400) << "the title tune starts again from its start";
}

TEST_F(LiveGame, MusicOffFallsSilentWithinASecond) {
    EXPECT_GT(Run(300), 0.01f);
    window.MenuClick(MenuItem::MusicMenu);
    Run(1400);  // the once-a-second tick, then the notes' release
    EXPECT_EQ(Run(1000), 0.0f);
    window.KeyDown(Key::Ctrl);
    EXPECT_GT(Run(100), 0.01f) << "a play command still sounds until the next tick";
    Run(1400);
    EXPECT_EQ(Run(500), 0.0f);
}

// The shell mutes the tunes while the Music check mark is off: a game played with music
// switched off holds no tune sound at all, even for the play commands the game still sends,
// and putting the check mark back lets whatever still plays be heard.
TEST_F(LiveGame, MutedMusicHoldsNoTuneSound) {
    EXPECT_GT(Run(300), 0.01f);
    window.MenuClick(MenuItem::MusicMenu);
    audio.MuteMusic(true);
    Run(20);  // the fade of the switch
    EXPECT_EQ(Run(1500), 0.0f) << "the title tune, muted and then stopped";
    window.KeyDown(Key::Ctrl);  // plays the game tune: not heard
    ASSERT_EQ(window.CurrentMode(), Mode::Playing);
    EXPECT_EQ(Run(300), 0.0f);
    EXPECT_GT(Position("mid4"), 200) << "the game tune plays on, unheard";
    window.MenuClick(MenuItem::MusicMenu);
    audio.MuteMusic(false);
    EXPECT_GT(Run(300), 0.01f) << "the game tune still playing is heard again";
}

// A paused game's sound stands still: silence, and the game tune's position where it
// stood, so that its loop check finds the tune just as the game's clock left it.
TEST_F(LiveGame, APauseHoldsTheTuneWhereItStood) {
    window.KeyDown(Key::Ctrl);
    EXPECT_GT(Run(400), 0.01f);
    const int stood = Position("mid4");
    audio.SetPaused(true);
    std::vector<float> buffer(2 * kStep);
    audio.Render(buffer.data(), kStep);  // the fade into the pause
    const int faded = Position("mid4");
    EXPECT_LE(faded - stood, 10) << "only the fade's few milliseconds";
    float peak = 0;
    for (int step = 0; step < 100; ++step) {  // a second of the device pulling, the game held
        audio.Render(buffer.data(), kStep);
        for (float s : buffer) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_EQ(peak, 0.0f);
    EXPECT_EQ(Position("mid4"), faded);
    audio.SetPaused(false);
    EXPECT_GT(Run(300), 0.01f) << "the tune goes on";
    EXPECT_GE(Position("mid4"), stood + 290);
    EXPECT_LE(Position("mid4"), stood + 310);
}
