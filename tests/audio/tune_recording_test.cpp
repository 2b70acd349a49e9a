// SPDX-License-Identifier: MIT
// Recorded tunes against the same tunes played live: the same sound in every octave band,
// the same positions, and a restart that joins the passes without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/recording_cache.h"
#include "audio/sequencer.h"
#include "audio/midi_file.h"
#include "audio/soundfont.h"
#include "audio/tune.h"
#include "midi_fixture.h"
#include "ports/regular_file.h"
#include "support/temp_folder.h"

namespace {

constexpr int kRate = MixedAudio::kSampleRate;
constexpr int kBlock = 512;  // the device's buffer

std::optional<std::string> TestSoundfont() { return ChooseSoundfont(SoundfontCandidates(nullptr)); }

// `frames` stereo frames of the tunes alone, as the audio thread pulls them.
std::vector<float> RenderTunes(MixedAudio& audio, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 0.0f);
    for (int done = 0; done < frames; done += kBlock)
        audio.Tunes().RenderAdd(out.data() + 2 * done, std::min(kBlock, frames - done));
    return out;
}

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Energy in the octaves below 11 kHz (the top one from 5.5 kHz), both channels, in dB.
std::vector<double> OctaveLevels(const std::vector<float>& stereo) {
    std::size_t n = 1;
    while (2 * n <= stereo.size() / 2) n *= 2;
    std::vector<double> bands(8, 0.0);
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n; ++i) a[i] = stereo[2 * i + static_cast<std::size_t>(channel)];
        Fft(a);
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double hz = static_cast<double>(k) * kRate / static_cast<double>(n);
            const int band = 7 - static_cast<int>(std::floor(std::log2(11025.0 / hz)));
            if (band >= 0 && band < 8) bands[static_cast<std::size_t>(band)] += std::norm(a[k]);
        }
    }
    for (double& b : bands) b = 10 * std::log10(b + 1e-30);
    return bands;
}

std::vector<float> Unpacked(const TuneRecording& recording) {
    std::vector<float> stereo;
    TuneRecording::Reader reader(recording);
    for (std::int64_t i = 0; i < recording.Frames(); ++i)
        for (int c = 0; c < 2; ++c) stereo.push_back(reader.At(i)[c] * kRecordingFullScale / 32767.0f);
    return stereo;
}

float LargestStep(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
    float largest = 0;
    for (std::size_t i = std::max<std::size_t>(fromFrame, 1); i < toFrame; ++i)
        for (std::size_t c = 0; c < 2; ++c) largest = std::max(largest, std::fabs(stereo[2 * i + c] - stereo[2 * (i - 1) + c]));
    return largest;
}

}  // namespace

// Every tune of the game, its first twelve seconds, recorded and live.
TEST(TuneRecording, SoundsAsTheLiveTuneInEveryOctave) {
    const auto soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (const char* name : {"Title", "Game", "Score", "GameOver"}) {
        const std::string path = std::string(EMBERQUIVER_DATA_DIR) + "/Music/" + name + ".xfm";
        MixedAudio recorded(soundfont), live(soundfont, kRate, 0);
        std::string reply;
        for (MixedAudio* audio : {&recorded, &live}) {
            ASSERT_TRUE(audio->Media().Send("open " + path + " type sequencer alias mid4", reply));
            ASSERT_TRUE(audio->Media().Send("play mid4 from 0", reply));
        }
        const std::vector<double> want = OctaveLevels(RenderTunes(live, 12 * kRate));
        const std::vector<double> got = OctaveLevels(RenderTunes(recorded, 12 * kRate));
        const double loudest = *std::max_element(want.begin(), want.end());
        for (std::size_t band = 0; band < want.size(); ++band) {
            if (want[band] < loudest - 60) continue;  // nothing there to compare
            EXPECT_NEAR(got[band], want[band], 0.5) << name << ", octave " << band;
        }
        std::string livePosition;
        ASSERT_TRUE(live.Media().Send("status mid4 position", livePosition));
        ASSERT_TRUE(recorded.Media().Send("status mid4 position", reply));
        EXPECT_EQ(reply, livePosition) << name;
    }
}

// A tune restarted at its end, the game's loop, while its last chord still rings.
TEST(TuneRecording, ALoopJoinsWithoutAClick) {
    const auto soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("loop");
    const std::string path = folder.Write("Game.xfm", fixture::NotesFor(1000));
    MixedAudio audio(soundfont);
    std::string reply;
    ASSERT_TRUE(audio.Media().Send("open " + path + " type sequencer alias mid4", reply));
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    std::vector<float> mix = RenderTunes(audio, kRate);
    ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    ASSERT_EQ(reply, "1000");
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    const std::vector<float> next = RenderTunes(audio, 2 * kBlock);
    // Every pass sounds the same, so what the restart adds to a fresh start is the old
    // pass going on: it may fade, but it must not jump.
    std::vector<float> old(mix.end() - 2 * 200, mix.end());
    for (std::size_t i = 0; i < next.size(); ++i) old.push_back(next[i] - mix[i]);
    const float ringing = LargestStep(old, 0, 200);
    ASSERT_GT(ringing, 1e-4f) << "the end's chord rings on at the restart";
    EXPECT_LE(LargestStep(old, 0, old.size() / 2), 1.5f * ringing) << "the old pass stops dead";
}

// The synthesiser reads an instrument's samples when a tune first takes it: every tune of
// the game, whole, sounds as with the whole soundfont read up front.
TEST(TuneRecording, SamplesReadAsNeededSoundAsTheWholeSoundfont) {
    const auto soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (const char* name : {"Title", "Game", "Score", "GameOver"}) {
        const auto midi = ReadRegularFile(std::string(EMBERQUIVER_DATA_DIR) + "/Music/" + name + ".xfm");
        ASSERT_TRUE(midi) << name;
        const std::int64_t lengthMs = std::llround(*MidiDurationMsOfBytes(*midi));
        std::vector<std::vector<double>> levels;
        for (const auto samples : {Synthesiser::Samples::Whole, Synthesiser::Samples::AsNeeded}) {
            const auto synth = Synthesiser::Load(*soundfont, kRate, samples);
            ASSERT_NE(synth, nullptr);
            const auto recording = RecordTune(*synth, *midi, lengthMs, kRate);
            ASSERT_NE(recording, nullptr) << name;
            levels.push_back(OctaveLevels(Unpacked(*recording)));
        }
        const double loudest = *std::max_element(levels[0].begin(), levels[0].end());
        for (std::size_t band = 0; band < levels[0].size(); ++band) {
            if (levels[0][band] < loudest - 60) continue;
            EXPECT_NEAR(levels[1][band], levels[0][band], 0.5) << name << ", octave " << band;
        }
    }
}

// What a recorder records depends a little on what it recorded before, so its first
// recording is of the tune opened first, even when another is already playing when the worker
// comes to it: the game opens the game's tune first, and every first run records the title
// after it, to the same bytes, however far the loading got before the worker looked.
TEST(TuneRecording, TheTuneOpenedFirstIsRecordedFirst) {
    const auto soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string music = std::string(EMBERQUIVER_DATA_DIR) + "/Music/";
    const auto game = ReadRegularFile(music + "Game.xfm");
    const auto title = ReadRegularFile(music + "Title.xfm");
    ASSERT_TRUE(game && title);
    TempFolder folder("recording-order");
    const auto cacheFolder = folder.Path() / "cache";
    {
        Sequencer tunes(soundfont, kRate, Sequencer::kRecordingBudgetBytes, cacheFolder);
        tunes.SetMusicOff(true);  // nothing is recorded until both are open and the title plays
        std::string reply;
        ASSERT_TRUE(tunes.Send("open " + music + "Game.xfm type sequencer alias mid4", reply));
        ASSERT_TRUE(tunes.Send("open " + music + "Title.xfm type sequencer alias mid1", reply));
        ASSERT_TRUE(tunes.Send("play mid1 from 0", reply));
        tunes.SetMusicOff(false);
        tunes.WaitForRecordings();
    }
    const auto whole = Synthesiser::Load(*soundfont, kRate);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(RecordTune(*whole, *game, std::llround(*MidiDurationMsOfBytes(*game)), kRate), nullptr);
    const auto expected = RecordTune(*whole, *title, std::llround(*MidiDurationMsOfBytes(*title)), kRate);
    ASSERT_NE(expected, nullptr);
    const RecordingCache cache(cacheFolder, Sequencer::kRecordingBudgetBytes);
    const auto recorded = cache.Load({SoundfontIdentity(*soundfont), *title, kRate});
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->Data() == expected->Data());
}

// With the music off nothing is recorded and a playing tune moves on in silence, without
// holding the audio up; switched on, the tune is recorded and sounds from where it stands.
TEST(TuneRecording, NothingIsRecordedWhileTheMusicIsOff) {
    const auto soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("off");
    const std::string path = folder.Write("Game.xfm", fixture::NotesFor(3000));
    MixedAudio audio(soundfont);
    audio.MuteMusic(true);
    std::string reply;
    ASSERT_TRUE(audio.Media().Send("open " + path + " type sequencer alias mid4", reply));
    ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
    const auto loudest = [](const std::vector<float>& mix) {
        float peak = 0;
        for (const float s : mix) peak = std::max(peak, std::fabs(s));
        return peak;
    };
    EXPECT_EQ(loudest(RenderTunes(audio, kRate / 2)), 0.0f) << "the tune's part, before the switch's gain";
    ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    EXPECT_EQ(reply, "500");
    audio.MuteMusic(false);
    EXPECT_GT(loudest(RenderTunes(audio, kRate / 2)), 0.01f);
    ASSERT_TRUE(audio.Media().Send("status mid4 position", reply));
    EXPECT_EQ(reply, "1000");
}
