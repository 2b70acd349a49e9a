// Without a sound card the mix still plays on SDL's dummy driver, so a tune's position
// moves on in real time and the game behaves as it does with sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/platform/audio_device.h"
#include "audio/platform/mixed_audio.h"
#include "audio/platform/soundfont.h"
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
