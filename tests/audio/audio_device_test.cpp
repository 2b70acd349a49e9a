// SPDX-License-Identifier: MIT
// Without a sound card the mix still plays on SDL's dummy driver, so a tune's position
// moves on in real time and the game behaves as it does with sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_device.h"
#include "audio/mixed_audio.h"
#include "audio/soundfont.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

TEST(AudioDevice, FallsBackToTheDummyDriverAndTunesAdvance) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // as a machine whose driver cannot start
    TempFolder folder("device");
    const std::string tune = folder.Write("Game.xfm", fixture::NotesFor(5000));
    MixedAudio audio(soundfont);
    ASSERT_TRUE(audio.StartDevice());
    std::string reply;
    ASSERT_TRUE(audio.Media().Send("open " + tune + " type sequencer alias mid4", reply));
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    // Waits for the device to pull, however slow the machine; only progress is checked.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    } while (reply == "0" && std::chrono::steady_clock::now() < giveUp);
    EXPECT_GT(std::stoi(reply), 0);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

namespace {
// Waits until the device is in the state asked for, however slow the machine.
bool WaitForPaused(const MixedAudio& audio, bool paused) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.DevicePaused() != paused && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return audio.DevicePaused() == paused;
}
}  // namespace

// With nothing to play the device stops asking for sound; a tune or an effect wakes it at
// once, and it pauses again when the tune's release has rung out and the effect has ended.
TEST(AudioDevice, PausesWhileSilentAndWakesForATuneOrAnEffect) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("pause");
    const std::string tune = folder.Write("Game.xfm", fixture::NotesFor(300));
    const std::string effect = folder.Write("Move.aux", fixture::Wav(22050, 16, 1, 100, 0.5));
    MixedAudio audio(soundfont);
    ASSERT_TRUE(audio.StartDevice());
    EXPECT_TRUE(WaitForPaused(audio, true)) << "silent from the start";
    std::string reply;
    ASSERT_TRUE(audio.Media().Send("open " + tune + " type sequencer alias mid4", reply));
    EXPECT_TRUE(audio.DevicePaused()) << "an open sounds nothing";
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    EXPECT_FALSE(audio.DevicePaused());
    EXPECT_TRUE(WaitForPaused(audio, true)) << "after the end and its release";
    ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    EXPECT_EQ(reply, "300");
    audio.Sound().Play(effect, 3);
    EXPECT_FALSE(audio.DevicePaused());
    EXPECT_TRUE(WaitForPaused(audio, true));
}

// With the music switched off a recorded tune is heard by nobody: the device pauses, and
// the tune moves on by the clock, so the game's position checks still see it play.
TEST(AudioDevice, PausesForAMutedTuneThatStillMovesOn) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("muted");
    const std::string tune = folder.Write("Game.xfm", fixture::NotesFor(5000));
    MixedAudio audio(soundfont);
    ASSERT_TRUE(audio.StartDevice());
    std::string reply;
    ASSERT_TRUE(audio.Media().Send("open " + tune + " type sequencer alias mid4", reply));
    audio.Tunes().WaitForRecordings();
    audio.MuteMusic(true);
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    EXPECT_TRUE(WaitForPaused(audio, true)) << "nothing is heard";
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(std::stoi(reply), 400);
    EXPECT_LE(std::stoi(reply), waited.count() + 100);  // the little before the pause counts too
    EXPECT_TRUE(audio.DevicePaused()) << "a position asked wakes nothing";
    audio.MuteMusic(false);
    EXPECT_FALSE(audio.DevicePaused()) << "the music switched on is heard at once";
}
