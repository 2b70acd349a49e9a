// SPDX-License-Identifier: MIT
// Without a sound card the mix still plays on SDL's dummy driver, so a tune's position
// moves on in real time and the game behaves as it does with sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

namespace {
template <typename Condition>
bool WaitFor(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

// SDL names its device thread "SDLAudioP<n>".
bool SdlAudioThreadRuns() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) return true;
    }
    return false;
}
}  // namespace

// Paused, SDL's thread still wakes to feed silence; after a short silence the device is
// closed and its thread gone. An effect then opens it again at once and is heard whole,
// from its first sample: the mix starts it at the first pull, however late that comes.
TEST(AudioDevice, ClosesAfterASilenceAndAnEffectOpensItAgainUncut) {
    TempFolder folder("close");
    constexpr int kEffectMs = 200;
    const std::string effect = folder.Write("Move.aux", fixture::Wav(22050, 16, 1, kEffectMs, 0.5));
    MixedAudio mix(std::nullopt);
    std::mutex heardMutex;
    std::vector<float> heard;
    std::chrono::steady_clock::time_point firstPull{};
    auto device = AudioDevice::Open(
        MixedAudio::kSampleRate,
        [&](float* out, int frames) {
            mix.Render(out, frames);
            std::lock_guard lock(heardMutex);
            if (heard.empty()) firstPull = std::chrono::steady_clock::now();
            heard.insert(heard.end(), out, out + 2 * frames);
        },
        [&] { return mix.Audible(); });
    ASSERT_TRUE(device);
    EXPECT_TRUE(WaitFor([&] { return !device->Opened(); })) << "closed after the silence";
    EXPECT_TRUE(device->Paused());
    EXPECT_FALSE(SdlAudioThreadRuns());
    {
        std::lock_guard lock(heardMutex);
        heard.clear();
    }
    const auto played = std::chrono::steady_clock::now();
    mix.Sound().Play(effect, 3);
    device->Resume();
    EXPECT_TRUE(device->Opened());
    EXPECT_FALSE(device->Paused());
    ASSERT_TRUE(WaitFor([&] { return device->Paused(); })) << "paused again after the effect";
    std::lock_guard lock(heardMutex);
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(firstPull - played);
    std::printf("from the play to its first sample pulled: %.2f ms\n", static_cast<double>(delay.count()) / 1000.0);
    EXPECT_LT(delay, std::chrono::milliseconds(500));
    // The effect's sine starts at zero: its first loud sample comes a frame or two in, and
    // its last one where 200 ms end.
    std::size_t first = heard.size(), last = 0;
    for (std::size_t i = 0; i < heard.size(); i += 2)
        if (std::fabs(heard[i]) > 0.01f) first = std::min(first, i / 2), last = i / 2;
    EXPECT_LE(first, 2u);
    EXPECT_NEAR(static_cast<double>(last), 22050.0 * kEffectMs / 1000, 3.0);
}
