// SPDX-License-Identifier: MIT
// The effects made of notes change notes without a click, and the pickup chime stands out
// over the game tune in the game's own mix.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"

namespace {
const std::string kSounds = EMBERQUIVER_SOURCE_DIR "/game/data/Sounds/";
const std::string kMusic = EMBERQUIVER_SOURCE_DIR "/game/data/Music/";

struct Wave {
    int rate = 0;
    std::vector<double> samples;  // full scale is 1
};

Wave LoadWave(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    Wave wave;
    if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) return wave;
    if (spec.format == AUDIO_S16LSB && spec.channels == 1) {
        wave.rate = spec.freq;
        const auto* s = reinterpret_cast<const Sint16*>(data);
        for (Uint32 i = 0; i < length / 2; ++i) wave.samples.push_back(s[i] / 32768.0);
    }
    SDL_FreeWAV(data);
    return wave;
}

// The largest jump in the waveform and where it is. A jump shows in the eighth difference,
// where a smooth wave (a tone well below half the sample rate) all but vanishes; divided by
// 35, the largest partial sum of its weights, a jump of height h reads h.
struct Step {
    double height = 0;
    double seconds = 0;
};

Step LargestStep(const Wave& wave) {
    constexpr std::array<double, 9> weights{1, -8, 28, -56, 70, -56, 28, -8, 1};
    Step largest;
    const auto& s = wave.samples;
    for (std::size_t i = 4; i + 4 < s.size(); ++i) {
        double d = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) d += weights[k] * s[i - 4 + k];
        if (std::abs(d) / 35 > largest.height) largest = {std::abs(d) / 35, static_cast<double>(i) / wave.rate};
    }
    return largest;
}

Wave Tone(double hz, double seconds, double cutAt) {
    Wave wave{44100, {}};
    for (int i = 0; i < static_cast<int>(seconds * wave.rate); ++i) {
        const double t = static_cast<double>(i) / wave.rate;
        wave.samples.push_back(t < cutAt ? 0.7 * std::sin(2 * std::numbers::pi * hz * t) : 0.0);
    }
    return wave;
}
}  // namespace

TEST(EffectWaveform, TheStepMeasureReadsACutAndNotATone) {
    // A tone stopped dead at a quarter of its period (its crest) leaves a jump of its height.
    const Step cut = LargestStep(Tone(1000, 0.05, 0.02025));
    EXPECT_NEAR(cut.height, 0.7, 0.02);
    EXPECT_NEAR(cut.seconds, 0.02025, 0.0002);
    EXPECT_LT(LargestStep(Tone(3000, 0.05, 1.0)).height, 0.005);  // a bright tone is smooth
}

// The capture phrase and the pickup chime are notes: every change of note is faded, so no
// step of the waveform is larger than 0.02. (The step and the fire are noise by design: a
// scuff and a crackle; their ends are checked with the other effects.)
TEST(EffectWaveform, NotesChangeWithoutAStep) {
    for (const char* file : {"Lose.aux", "Power.aux"}) {
        const Wave wave = LoadWave(kSounds + file);
        ASSERT_FALSE(wave.samples.empty()) << file;
        const Step step = LargestStep(wave);
        EXPECT_LE(step.height, 0.02) << file << ": a step of " << step.height << " at " << step.seconds << " s";
    }
}

namespace {
using Complex = std::complex<double>;

void Fft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const Complex turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
                const Complex x = a[i + k], y = a[i + k + len / 2] * w;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// Energy in third-octave bands from 100 Hz up to 16 kHz.
std::vector<double> BandEnergies(const std::vector<float>& mono, int rate) {
    std::vector<Complex> a(16384);
    std::copy(mono.begin(), mono.begin() + std::min(mono.size(), a.size()), a.begin());
    Fft(a);
    std::vector<double> bands(30, 0.0);
    for (std::size_t k = 1; k < a.size() / 2; ++k) {
        const double hz = static_cast<double>(k) * rate / static_cast<double>(a.size());
        const int band = static_cast<int>(std::floor(3 * std::log2(hz / 100)));
        if (band >= 0 && band < static_cast<int>(bands.size())) bands[static_cast<std::size_t>(band)] += std::norm(a[k]);
    }
    return bands;
}

// The bands that carry 90 percent of the energy, loudest first.
std::vector<std::size_t> MainBands(const std::vector<double>& bands) {
    std::vector<std::size_t> order(bands.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return bands[x] > bands[y]; });
    double total = 0, taken = 0;
    for (double e : bands) total += e;
    std::vector<std::size_t> main;
    for (std::size_t b : order) {
        if (taken >= 0.9 * total) break;
        main.push_back(b);
        taken += bands[b];
    }
    return main;
}
}  // namespace

// Wherever in the game tune a pickup falls, the chime, at the level the mix gives effects,
// is at least 12 dB louder than the tune in the bands where the chime lies.
TEST(EffectWaveform, PickupStandsOutOverTheGameTune) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) GTEST_SKIP() << "no soundfont";
    const int rate = MixedAudio::kSampleRate;
    MixedAudio mix(soundfont, rate);
    const auto chime = EffectPlayer::Load(kSounds + "Power.aux", rate);
    ASSERT_TRUE(chime.has_value());
    // The effect alone through the mix (before the limiter, which it stays under).
    std::vector<float> effect(chime->size() / 2);
    std::vector<float> stereo(chime->size(), 0.0f);
    mix.Effects().Play(kSounds + "Power.aux", 3);
    mix.Effects().RenderAdd(stereo.data(), static_cast<int>(effect.size()), 0.8f);
    for (std::size_t i = 0; i < effect.size(); ++i) effect[i] = stereo[2 * i];
    const std::vector<double> effectBands = BandEnergies(effect, rate);
    const std::vector<std::size_t> main = MainBands(effectBands);
    ASSERT_FALSE(main.empty());

    std::string reply;
    ASSERT_TRUE(mix.Tunes().Send("open " + kMusic + "Game.xfm type sequencer alias mid4", reply));
    ASSERT_TRUE(mix.Tunes().Send("status mid4 length", reply));
    const long tuneFrames = std::stol(reply) * rate / 1000;
    ASSERT_TRUE(mix.Tunes().Send("play mid4 from 0", reply));
    const int window = static_cast<int>(effect.size()), hop = rate / 2;
    double quietest = 1e9, at = 0;
    std::vector<float> tune(2 * static_cast<std::size_t>(hop));
    for (long frame = 0; frame + hop <= tuneFrames; frame += hop) {
        std::fill(tune.begin(), tune.end(), 0.0f);
        mix.Tunes().RenderAdd(tune.data(), hop);
        std::vector<float> left(static_cast<std::size_t>(window));
        for (int i = 0; i < window; ++i) left[static_cast<std::size_t>(i)] = tune[2 * static_cast<std::size_t>(i)];
        const std::vector<double> tuneBands = BandEnergies(left, rate);
        double e = 0, t = 0;
        for (std::size_t b : main) e += effectBands[b], t += tuneBands[b];
        const double db = 10 * std::log10(e / std::max(t, 1e-12));
        if (db < quietest) quietest = db, at = static_cast<double>(frame) / rate;
    }
    EXPECT_GE(quietest, 12.0) << "the chime is only " << quietest << " dB over the tune at " << at << " s";
    RecordProperty("PickupOverTuneDb", std::to_string(quietest));
}
