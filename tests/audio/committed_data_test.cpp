// SPDX-License-Identifier: MIT
// The tunes and effects that ship beside the game, played through this layer: each one
// sounds, and none clips on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> DataFiles(const char* folder, const char* extension) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(EMBERQUIVER_DATA_DIR) / folder, error))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

}  // namespace

TEST(CommittedData, EveryTuneSoundsAndStaysBelowFullScale) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    const auto tunes = DataFiles("Music", ".xfm");
    if (!soundfont || tunes.empty()) GTEST_SKIP() << "no soundfont, or no tunes in the data folder yet";
    for (const fs::path& tune : tunes) {
        Sequencer sequencer(soundfont, MixedAudio::kSampleRate);
        std::string reply;
        ASSERT_TRUE(sequencer.Send("open " + tune.string() + " type sequencer alias t", reply)) << tune;
        ASSERT_TRUE(sequencer.Send("status t length", reply));
        const int lengthMs = std::stoi(reply);
        EXPECT_GT(lengthMs, 1000) << tune;
        ASSERT_TRUE(sequencer.Send("play t from 0", reply));
        std::vector<float> buffer(2 * 1024);
        float peak = 0;
        // The unlimited sum of the synthesiser, to its end and the release after it.
        for (long frames = 0; frames < (lengthMs + 1500L) * MixedAudio::kSampleRate / 1000; frames += 1024) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            sequencer.RenderAdd(buffer.data(), 1024);
            for (float s : buffer) peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.05f) << tune << " is silent";
        EXPECT_LT(peak, 1.0f) << tune << " clips";
    }
}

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
        EXPECT_LT(samples->size() / 2, static_cast<std::size_t>(MixedAudio::kSampleRate)) << effect << " is long";
    }
}
