// SPDX-License-Identifier: MIT
// Effects: any WAV the game may carry is converted and played; a new effect cuts the one
// still playing; a missing or broken file plays nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "audio/mixed_audio.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

using namespace fixture;

namespace {

// The mix's rate, in which every frame count below is expressed.
constexpr int kRate = MixedAudio::kSampleRate;

// What one render produced: the loudest absolute sample over both channels, and how far sound
// reaches.
struct Rendered {
    float peak = 0;
    int soundingFrames = 0;  // frames up to the last one that is not silent
};

// Renders `ms` of the mix into an interleaved stereo buffer, kRate * ms / 1000 frames. Sample
// index i belongs to frame i / 2, so a last loud sample at index 9 gives soundingFrames 5.
Rendered Render(MixedAudio& audio, int ms) {
    const int frames = kRate * ms / 1000;
    std::vector<float> buffer(2 * static_cast<std::size_t>(frames));
    audio.Render(buffer.data(), frames);
    Rendered result;
    for (int i = 0; i < 2 * frames; ++i) {
        const float level = std::fabs(buffer[static_cast<std::size_t>(i)]);
        result.peak = std::max(result.peak, level);
        // Levels at or below 1e-4 count as silence, so only sound above that sets the length.
        if (level > 1e-4f) result.soundingFrames = i / 2 + 1;
    }
    return result;
}

struct WavCase {
    int rate, bits, channels;
};

}  // namespace

// Each WAV layout must come out at 0.5 * 0.8 = 0.4 peak and last 200 ms, that is kRate / 5 frames
// within 10 ms, whatever its source rate.
TEST(EffectPlayer, ConvertsEveryRateDepthAndLayout) {
    TempFolder folder("effects");
    // Rates from 11025 to 48000 Hz, 8 and 16 bit, mono and stereo.
    const WavCase cases[] = {{11025, 8, 1}, {22050, 16, 1}, {22050, 8, 2}, {44100, 16, 2}, {48000, 16, 1}};
    for (const WavCase& c : cases) {
        const std::string path = folder.Write("Sounds/Move.aux", Wav(c.rate, c.bits, c.channels, 200, 0.5));
        // A new mix per case, so no effect carries over from the previous layout.
        MixedAudio audio(std::nullopt);
        audio.Sound().Play(path, 3);
        const Rendered heard = Render(audio, 400);
        const std::string name = std::to_string(c.rate) + "/" + std::to_string(c.bits) + "/" + std::to_string(c.channels);
        EXPECT_NEAR(heard.peak, 0.5f * 0.8f, 0.03f) << name;
        EXPECT_NEAR(heard.soundingFrames, kRate / 5, kRate / 100) << name << ": 200 ms at the mix's rate";
    }
}

// A 1000 ms quiet effect is cut by a 100 ms loud one.
TEST(EffectPlayer, NewEffectStopsTheOneStillPlaying) {
    TempFolder folder("effects");
    const std::string longQuiet = folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 1000, 0.2));
    const std::string shortLoud = folder.Write("Sounds/Power.aux", Wav(22050, 16, 1, 100, 0.6));
    MixedAudio audio(std::nullopt);
    audio.Sound().Play(longQuiet, 3);
    EXPECT_NEAR(Render(audio, 200).peak, 0.2f * 0.8f, 0.02f);
    audio.Sound().Play(shortLoud, 3);
    const Rendered after = Render(audio, 500);
    // The loud effect alone peaks at 0.6 * 0.8 = 0.48. A sum with the quiet one would reach about
    // 0.64 and fail the 0.03 tolerance.
    EXPECT_NEAR(after.peak, 0.6f * 0.8f, 0.03f) << "the two are not mixed";
    // After 200 of its 1000 ms, the first effect has 800 ms left. If it resumed, sound would run
    // to the end of the 500 ms window instead of stopping near kRate / 10.
    EXPECT_NEAR(after.soundingFrames, kRate / 10, kRate / 100) << "the first does not come back";
}

// The same effect again starts over whole; a file changed in between plays as it is now.
TEST(EffectPlayer, PlayedAgainStartsOverAndFollowsTheFile) {
    TempFolder folder("effects");
    const std::string burn = folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 300, 0.3));
    MixedAudio audio(std::nullopt);
    audio.Sound().Play(burn, 3);
    // 200 of the 300 ms are played before the same effect is asked for again.
    Render(audio, 200);
    audio.Sound().Play(burn, 3);
    const Rendered again = Render(audio, 500);
    // 3 * kRate / 10 frames is the full 300 ms. A resumed effect would sound only the 100 ms left.
    EXPECT_NEAR(again.soundingFrames, 3 * kRate / 10, kRate / 100) << "the whole sound, from its start";
    // The same path is rewritten shorter and louder. The next play must reflect the new content.
    folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 100, 0.6));
    audio.Sound().Play(burn, 3);
    const Rendered changed = Render(audio, 500);
    EXPECT_NEAR(changed.peak, 0.6f * 0.8f, 0.03f);
    EXPECT_NEAR(changed.soundingFrames, kRate / 10, kRate / 100);
}

// Every path here is unplayable: a missing file, a missing folder, a broken RIFF, a directory, a
// named pipe and an endless device.
TEST(EffectPlayer, MissingOrBrokenFilePlaysNothing) {
    TempFolder folder("effects");
    const std::string playing = folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 1000, 0.3));
    const std::string broken = folder.Write("Sounds/Lose.aux", "RIFF\x10\x00\x00\x00WAVEjunk");
    const std::string aFolder = (folder.Path() / "Sounds" / "Folder.aux").string();
    std::filesystem::create_directory(aFolder);
    const std::string aPipe = (folder.Path() / "Sounds" / "Pipe.aux").string();
    // A named pipe with no writer; mkfifo returns 0 on success.
    ASSERT_EQ(mkfifo(aPipe.c_str(), 0644), 0);
    for (const std::string& path : {(folder.Path() / "Sounds" / "Missing.aux").string(),
                                    (folder.Path() / "NoFolder" / "Move.aux").string(), broken, aFolder, aPipe,
                                    std::string("/dev/zero")}) {
        MixedAudio audio(std::nullopt);
        audio.Sound().Play(path, 3);
        EXPECT_EQ(Render(audio, 100).peak, 0.0f) << path;
        // A good effect is started first, so the bad path can be checked for stopping it.
        audio.Sound().Play(playing, 3);
        Render(audio, 100);
        // Asking for the bad path must also cut the effect that plays.
        audio.Sound().Play(path, 3);
        Render(audio, 5);  // the stopped effect's fade
        EXPECT_EQ(Render(audio, 100).peak, 0.0f) << path << " still stops the effect that played";
    }
}

// A pause and an effect cut by a new one go down in a fade of a few milliseconds, never in
// one step: between two samples the mix moves no more than the sine itself does.
TEST(Mix, PauseAndCutEffectFadeInsteadOfJumping) {
    TempFolder folder("effects");
    const std::string tone = folder.Write("Sounds/Burn.aux", Wav(22050, 16, 1, 1000, 0.5));
    // The steepest step between samples of a 440 Hz sine at amplitude 0.5 * 0.8 is amplitude * 2π
    // * 440 / kRate. A fade must stay within 1.5 times that.
    const float sineStep = 0.5f * 0.8f * 2.0f * static_cast<float>(M_PI) * 440.0f / kRate;
    const struct {
        const char* what;
        std::function<void(MixedAudio&)> change;
    } cases[] = {
        {"pause", [](MixedAudio& audio) { audio.SetPaused(true); }},
        {"going on", [](MixedAudio& audio) { audio.SetPaused(false); }},
        {"cut", [&tone](MixedAudio& audio) { audio.Sound().Play(tone, 3); }},
    };
    for (const auto& c : cases) {
        MixedAudio audio(std::nullopt);
        audio.Sound().Play(tone, 3);
        // The "going on" case starts paused, so resuming must fade in instead of jumping.
        if (std::string(c.what) == "going on") audio.SetPaused(true);
        std::vector<float> heard(2 * static_cast<std::size_t>(kRate / 10));
        audio.Render(heard.data(), kRate / 20 + 7);  // 57 ms: mid-wave
        const std::size_t changed = 2 * static_cast<std::size_t>(kRate / 20 + 7);
        c.change(audio);
        // The rest of the 100 ms buffer, rendered after the change.
        audio.Render(heard.data() + changed, static_cast<int>(heard.size() - changed) / 2);
        float jump = 0;
        // Only the left channel's steps after the change are scanned.
        for (std::size_t i = changed; i + 2 < heard.size(); i += 2) jump = std::max(jump, std::fabs(heard[i + 2] - heard[i]));
        EXPECT_LE(jump, sineStep * 1.5f) << c.what;
        float peak = 0;
        for (float sample : heard) peak = std::max(peak, std::fabs(sample));
        // Without this, a case that played nothing would pass the jump check trivially.
        EXPECT_GT(peak, 0.3f) << c.what << ": the tone sounded";
    }
}

// Sample inputs from silence to far past full scale.
TEST(Mix, LimiterNeverPassesFullScale) {
    for (float x : {0.0f, 0.5f, 0.8f, 0.9f, 1.0f, 1.5f, 4.0f, 100.0f}) {
        EXPECT_LE(std::fabs(SoftLimit(x)), 1.0f) << x;
        // Exact equality: negative inputs must mirror positive ones bit for bit.
        EXPECT_EQ(SoftLimit(-x), -SoftLimit(x)) << x;
        // Never amplifies a positive input.
        EXPECT_LE(SoftLimit(x), x) << x;
    }
    EXPECT_EQ(SoftLimit(0.5f), 0.5f) << "quiet samples pass untouched";
    EXPECT_LT(SoftLimit(0.9f), SoftLimit(1.0f)) << "louder stays louder";
}
