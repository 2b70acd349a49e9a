// SPDX-License-Identifier: MIT
// Tunes and effects that cannot be played: every conversion stays within its bounds, each
// such file is named once on standard error, and the game's sound goes on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "audio/midi_file.h"
#include "audio/mixed_audio.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

using namespace fixture;

namespace {

constexpr int kRate = MixedAudio::kSampleRate;

// A WAV whose data holds exactly `dataBytes` zero bytes, whatever its header says.
std::string WavWithData(int rate, int bits, int channels, std::size_t dataBytes) {
    std::string wav = Wav(rate, bits, channels, 0, 0.0);
    wav.replace(wav.size() - 4, 4, std::string{static_cast<char>(dataBytes & 0xFF), static_cast<char>((dataBytes >> 8) & 0xFF),
                                               static_cast<char>((dataBytes >> 16) & 0xFF), static_cast<char>(dataBytes >> 24)});
    wav += std::string(dataBytes, '\0');
    const std::size_t riff = wav.size() - 8;
    wav.replace(4, 4, std::string{static_cast<char>(riff & 0xFF), static_cast<char>((riff >> 8) & 0xFF),
                                  static_cast<char>((riff >> 16) & 0xFF), static_cast<char>(riff >> 24)});
    return wav;
}

// The same WAV with its data chunk declaring `declared` bytes, as a file cut short would.
std::string Cut(std::string wav, std::uint32_t declared) {
    const std::size_t at = wav.find("data") + 4;
    for (int i = 0; i < 4; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<char>((declared >> (8 * i)) & 0xFF);
    return wav;
}

std::string Junk(std::size_t size) {
    std::string bytes;
    unsigned value = 12345;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value = value * 1103515245 + 12345) >> 16);
    return bytes;
}

float Peak(MixedAudio& audio, int ms) {
    std::vector<float> buffer(2 * static_cast<std::size_t>(kRate * ms / 1000));
    audio.Render(buffer.data(), static_cast<int>(buffer.size() / 2));
    float peak = 0;
    for (const float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(EffectBounds, EveryConversionStaysWithinItsBounds) {
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;  // nullptr: it plays
    } cases[] = {
        {"OneHertzFewBytes", Wav(1, 16, 1, 5000, 0.5), "sample rate of 1 Hz"},
        {"OneHertzMuchData", WavWithData(1, 16, 1, 100000), "sample rate of 1 Hz"},
        {"JustBelowTheLowestRate", Wav(EffectPlayer::kLowestRate - 1, 16, 1, 100, 0.5), "sample rate"},
        {"TheLowestRate", Wav(EffectPlayer::kLowestRate, 8, 1, 100, 0.5), nullptr},
        {"TheHighestRate", Wav(EffectPlayer::kHighestRate, 16, 2, 100, 0.5), nullptr},
        {"JustAboveTheHighestRate", Wav(EffectPlayer::kHighestRate + 1, 16, 1, 100, 0.5), "sample rate"},
        {"NoDataBytes", WavWithData(22050, 16, 1, 0), "no sound"},
        {"LessThanOneFrame", WavWithData(22050, 16, 2, 3), "no sound"},
        {"EightChannels", WavWithData(22050, 16, 8, 1600), nullptr},
        {"NineChannels", WavWithData(22050, 16, 9, 1800), ""},
        {"AsLongAsAllowed", WavWithData(8000, 8, 1, 8 * EffectPlayer::kLongestMs), nullptr},
        {"LongerThanAllowed", WavWithData(8000, 8, 1, 8 * EffectPlayer::kLongestMs + 8), "longer than"},
        {"DataChunkClaimsFourGigabytes", Cut(Wav(22050, 16, 1, 100, 0.5), 0xFFFFFF00u), nullptr},
        {"Empty", "", "an empty file"},
        {"RandomBytes", Junk(3000), "not a WAV file"},
        {"RiffWithRandomBytes", "RIFF\x10\x00\x00\x00WAVE" + Junk(64), "not a WAV file"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto samples = EffectPlayer::Decode(c.bytes, kRate, &problem);
        if (c.problem == nullptr) {
            ASSERT_TRUE(samples.has_value()) << c.name << ": " << problem;
            EXPECT_TRUE(problem.empty()) << c.name;
            EXPECT_LE(samples->size(), 2u * kRate * EffectPlayer::kLongestMs / 1000 + 64) << c.name;
        } else {
            EXPECT_FALSE(samples.has_value()) << c.name;
            EXPECT_FALSE(problem.empty()) << c.name << ": a refusal always says why";
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
    }
}

// The fmt chunk's block may declare less than a frame: SDL then counts a frame for every
// block. Such a file reads as the same file with whole-frame blocks, at every depth.
TEST(EffectBounds, ABlockSmallerThanTheFrameReadsAsWholeFrames) {
    const struct {
        int bits, channels, block;
    } cases[] = {{8, 2, 1}, {16, 2, 2}, {16, 2, 1}, {24, 1, 1}, {24, 2, 3}, {24, 2, 2}, {24, 2, 1}, {24, 6, 3}, {32, 2, 4}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.bits) + "-bit, " + std::to_string(c.channels) + " channels, block " +
                                 std::to_string(c.block);
        const std::string whole = Wav(22050, c.bits, c.channels, 50, 0.5);
        std::string odd = whole;
        odd[32] = static_cast<char>(c.block);  // the block's place in the fmt chunk
        odd[33] = 0;
        std::string problem;
        const auto expected = EffectPlayer::Decode(whole, kRate, &problem);
        ASSERT_TRUE(expected.has_value()) << name << ": " << problem;
        const auto samples = EffectPlayer::Decode(odd, kRate, &problem);
        ASSERT_TRUE(samples.has_value()) << name << ": " << problem;
        EXPECT_TRUE(*samples == *expected) << name << ": " << samples->size() << " samples for " << expected->size();
    }
}

// A decode is a function of the file's bytes alone: whatever the heap held before, the same
// bytes give the same sound. glibc fills what it hands out with a pattern of our choosing.
TEST(EffectBounds, TheSameBytesSoundTheSameWhateverTheHeapHeld) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "needs glibc's heap pattern";
#else
    std::ifstream kept(EMBERQUIVER_EFFECT_CORPUS_DIR "/twice-decoded-differently", std::ios::binary);
    const std::string twoFmtChunks((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(twoFmtChunks.empty());
    std::string stereo24BlockOf2 = Wav(22050, 24, 2, 50, 0.5);  // of 6-byte frames
    stereo24BlockOf2[32] = 2;
    for (const std::string* bytes : {&twoFmtChunks, static_cast<const std::string*>(&stereo24BlockOf2)}) {
        std::vector<std::optional<std::vector<float>>> decoded;
        for (const int pattern : {0x00, 0x5A, 0xA5}) {
            mallopt(M_PERTURB, pattern);
            decoded.push_back(EffectPlayer::Decode(*bytes, kRate));
            mallopt(M_PERTURB, 0);
        }
        ASSERT_TRUE(decoded[0].has_value());
        EXPECT_TRUE(decoded[1] == decoded[0]) << bytes->size() << " bytes";
        EXPECT_TRUE(decoded[2] == decoded[0]) << bytes->size() << " bytes";
    }
#endif
}

TEST(MidiBounds, ATuneLongerThanADayIsRefused) {
    // One quarter a second, one tick a quarter: the rest before the end is the length in seconds.
    const auto tune = [](std::uint32_t seconds) { return Smf(0, 1, {Track(Tempo(0, 1000000), seconds)}); };
    const struct {
        const char* name;
        std::string bytes;
        bool plays;
    } cases[] = {
        {"ADay", tune(86400), true},
        {"ADayAndASecond", tune(86401), false},
        {"SlowestTempoLongestRests", Smf(1, 1, {Track(Tempo(0, 0xFFFFFF), 0x0FFFFFFF), Track("", 0x0FFFFFFF)}), false},
    };
    for (const auto& c : cases) {
        const auto ms = MidiDurationMsOfBytes(c.bytes);
        EXPECT_EQ(ms.has_value(), c.plays) << c.name;
        if (ms) {
            EXPECT_LE(*ms, kLongestTuneMs) << c.name;
        }
    }
}

// The game asks for an effect at every step and opens its tunes again after each close:
// a file that cannot be played is named the first time only, and the rest sounds on.
TEST(MediaBounds, AnUnplayableFileIsNamedOnceAndTheRestPlaysOn) {
    TempFolder folder("media-bounds");
    const std::string good = folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 300, 0.5));
    const struct {
        const char* name;
        bool effect;
        std::string bytes;
    } cases[] = {
        {"Move.aux", true, Wav(1, 16, 1, 5000, 0.5)},
        {"Lose.aux", true, ""},
        {"Power.aux", true, Junk(500)},
        {"Title.xfm", false, ""},
        {"Game.xfm", false, Junk(500)},
        {"Score.xfm", false, WavWithData(22050, 16, 1, 100)},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write(std::string(c.effect ? "Sounds/" : "Music/") + c.name, c.bytes);
        MixedAudio audio(std::nullopt);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            if (c.effect) {
                audio.Sound().Play(path, 3);
                EXPECT_EQ(Peak(audio, 50), 0.0f) << c.name;
            } else {
                std::string reply;
                const std::string alias = "mid" + std::to_string(i + 1);
                EXPECT_FALSE(audio.Media().Send("open " + path + " type sequencer alias " + alias, reply)) << c.name;
            }
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(said, path), 1) << c.name << " is named once: " << said;
        EXPECT_EQ(Count(said, "\n"), 1) << said;
        audio.Sound().Play(good, 3);
        EXPECT_GT(Peak(audio, 100), 0.3f) << "after " << c.name << " the next effect still plays";
    }
}
