// SPDX-License-Identifier: MIT
// The four effects decode as 16-bit mono WAV, are as short as their events need, peak near
// -3 dBFS and start and end quietly (no click).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {
struct EffectCase {
    const char* file;
    double minMs, maxMs;
};

// Failures name the file rather than dump the bytes of the case.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.file; }

class EffectTest : public testing::TestWithParam<EffectCase> {};
}  // namespace

TEST_P(EffectTest, DecodesAndHasItsLengthPeakAndQuietEnds) {
    const EffectCase& c = GetParam();
    const std::string path = std::string(EMBERQUIVER_SOURCE_DIR "/game/data/Sounds/") + c.file;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &wav, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(wav.format, AUDIO_S16LSB);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_TRUE(wav.freq == 22050 || wav.freq == 44100) << wav.freq;
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    const std::size_t n = length / 2;
    ASSERT_GT(n, 0u);
    int peak = 0;
    for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    const double ms = 1000.0 * static_cast<double>(n) / wav.freq, db = 20 * std::log10(peak / 32768.0);
    EXPECT_GE(ms, c.minMs);
    EXPECT_LE(ms, c.maxMs);
    EXPECT_NEAR(db, -3.0, 1.0);
    EXPECT_LT(std::abs(samples[0]), 330);  // within -40 dBFS at both ends
    EXPECT_LT(std::abs(samples[n - 1]), 330);
    SDL_FreeWAV(data);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest,
                         testing::Values(EffectCase{"Move.aux", 20, 100}, EffectCase{"Burn.aux", 300, 600},
                                         EffectCase{"Lose.aux", 300, 1000}, EffectCase{"Power.aux", 150, 400}),
                         [](const auto& info) {
                             const std::string f = info.param.file;
                             return f.substr(0, f.find('.'));
                         });
