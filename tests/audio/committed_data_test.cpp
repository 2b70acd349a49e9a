// SPDX-License-Identifier: MIT
// The tunes and effects that ship beside the game, played through this layer: each one
// sounds, and none clips on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"

namespace {

namespace fs = std::filesystem;

// Lists the files in one data folder whose extension, dot included, matches exactly. The
// error_code overload turns a missing folder into an empty list instead of an exception, so the
// tests below skip rather than fail.
std::vector<fs::path> DataFiles(const char* folder, const char* extension) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(EMBERQUIVER_DATA_DIR) / folder, error))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

}  // namespace

// Plays each shipped tune through its own sequencer and requires it to last over a second, reach a
// peak above 0.05 and stay below 1.0.
TEST(CommittedData, EveryTuneSoundsAndStaysBelowFullScale) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    const auto tunes = DataFiles("Music", ".xfm");
    if (!soundfont || tunes.empty()) GTEST_SKIP() << "no soundfont, or no tunes in the data folder yet";
    for (const fs::path& tune : tunes) {
        // A fresh sequencer per tune, so no notes or release from the previous tune reach this
        // one's peak.
        Sequencer sequencer(soundfont, MixedAudio::kSampleRate);
        std::string reply;
        ASSERT_TRUE(sequencer.Send("open " + tune.string() + " type sequencer alias t", reply)) << tune;
        ASSERT_TRUE(sequencer.Send("status t length", reply));
        // The length reply is in milliseconds and sets how far the loop renders.
        const int lengthMs = std::stoi(reply);
        EXPECT_GT(lengthMs, 1000) << tune;
        ASSERT_TRUE(sequencer.Send("play t from 0", reply));
        // One chunk of 1024 interleaved stereo frames. The loop renders (lengthMs + 1500) *
        // kSampleRate / 1000 frames in whole chunks, so a 2000 ms tune also gets 1.5 s of release.
        std::vector<float> buffer(2 * 1024);
        float peak = 0;
        // The unlimited sum of the synthesiser, to its end and the release after it.
        for (long frames = 0; frames < (lengthMs + 1500L) * MixedAudio::kSampleRate / 1000; frames += 1024) {
            // Cleared before each chunk, so the peak reads only what this chunk rendered.
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            sequencer.RenderAdd(buffer.data(), 1024);
            for (float s : buffer) peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.05f) << tune << " is silent";
        // Measured before any limiter, so a tune must keep below full scale by its own levels.
        EXPECT_LT(peak, 1.0f) << tune << " clips";
    }
}

// Each shipped effect must decode at the mix's rate, be audible without clipping and last under
// one second.
TEST(CommittedData, EveryEffectLoadsSoundsAndStaysBelowFullScale) {
    const auto effects = DataFiles("Sounds", ".aux");
    if (effects.empty()) GTEST_SKIP() << "no effects in the data folder yet";
    for (const fs::path& effect : effects) {
        const auto samples = EffectPlayer::Load(effect.string(), MixedAudio::kSampleRate);
        ASSERT_TRUE(samples.has_value()) << effect;
        float peak = 0;
        for (float s : *samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << effect << " is silent";
        EXPECT_LT(peak, 1.0f) << effect << " clips";
        // The samples are interleaved stereo, so size / 2 frames below kSampleRate means shorter
        // than a second.
        EXPECT_LT(samples->size() / 2, static_cast<std::size_t>(MixedAudio::kSampleRate)) << effect << " is long";
    }
}

// Every effect that ships and every playable file among the effect reader's seeds decodes to
// the very samples it always did (a fingerprint of their bits): the reader's guards against
// malformed files leave well-formed ones alone.
TEST(CommittedData, EveryPlayableEffectKeepsItsSamples) {
    // Each row gives a file, the rate it is decoded to, the expected sample count and the
    // fingerprint. The count scales with the rate, for example Move.aux gives 2424 samples at
    // 22050 Hz and 878 at 8000 Hz.
    const struct {
        const char* file;
        int rate;
        std::size_t samples;
        std::uint64_t fingerprint;
    } cases[] = {
        {"Burn.aux", 22050, 21168, 0x8b63cad2f2df70e5ull},
        {"Burn.aux", 8000, 7680, 0xcdaca3e94ab4dc21ull},
        {"Lose.aux", 22050, 36162, 0x77f695f624b21be5ull},
        {"Lose.aux", 8000, 13120, 0xc632f4ad838577c5ull},
        {"Move.aux", 22050, 2424, 0x81253a2bf0535285ull},
        {"Move.aux", 8000, 878, 0xb7201a072fed85bfull},
        {"Power.aux", 22050, 15876, 0xc6edb6c6fc41980bull},
        {"Power.aux", 8000, 5760, 0x721b8de6deab69a5ull},
        {"bare_wave_data_longer_than_the_file", 22050, 8, 0xb0dbb191ca799dfcull},
        {"bare_wave_data_longer_than_the_file", 8000, 2, 0xe09ddc7da8db81f2ull},
        {"move", 22050, 2424, 0x81253a2bf0535285ull},
        {"move", 8000, 878, 0xb7201a072fed85bfull},
        {"part_of_a_frame_at_the_end", 22050, 112, 0x5ed9725ed4a3e3e5ull},
        {"part_of_a_frame_at_the_end", 8000, 40, 0xcf8ad437838844cfull},
        {"stereo_8bit_11025", 22050, 800, 0x6fa09326eb2dd263ull},
        {"stereo_8bit_11025", 8000, 290, 0xd45ae726c482a343ull},
    };
    for (const auto& c : cases) {
        const fs::path shipped = fs::path(EMBERQUIVER_DATA_DIR) / "Sounds" / c.file;
        // A name found among the shipped sounds is read from there, and any other name from the
        // effect reader's seed folder.
        const fs::path path = fs::exists(shipped) ? shipped : fs::path(EMBERQUIVER_EFFECT_CORPUS_DIR) / c.file;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty read means the file is missing or unreadable. The test stops here instead of
        // blaming the decoder.
        ASSERT_FALSE(bytes.empty()) << path;
        std::string problem;
        // Decode works on bytes already in memory. On failure it fills `problem`, which the
        // assertion prints.
        const auto samples = EffectPlayer::Decode(bytes, c.rate, &problem);
        ASSERT_TRUE(samples.has_value()) << c.file << ": " << problem;
        // FNV-1a's 64-bit offset basis and prime are applied to whole 32-bit words, so a change to
        // any bit of any sample, or to their order, changes the result.
        std::uint64_t fingerprint = 14695981039346656037ull;  // FNV-1a over each sample's bits
        for (const float s : *samples) {
            std::uint32_t bits;
            // memcpy reads the float's bit pattern without type-punning through a pointer.
            std::memcpy(&bits, &s, sizeof bits);
            fingerprint = (fingerprint ^ bits) * 1099511628211ull;
        }
        // The count is checked on its own, so a length change reports apart from a change in
        // content.
        EXPECT_EQ(samples->size(), c.samples) << c.file << " at " << c.rate << " Hz";
        EXPECT_EQ(fingerprint, c.fingerprint) << c.file << " at " << c.rate << " Hz";
    }
}
