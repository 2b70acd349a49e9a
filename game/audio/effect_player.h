// SPDX-License-Identifier: MIT
// The sound effects of this platform: a WAV file loaded and converted to the mix's format,
// played in the background; a new request stops the effect still playing, which fades out
// over a few milliseconds under the new one instead of breaking off mid-wave.
#pragma once
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ports/ports.h"

class EffectPlayer : public SoundEffect {
public:
    explicit EffectPlayer(int sampleRate) : sampleRate_(sampleRate) {}
    // Returns once the file is loaded; a missing or unplayable file plays nothing.
    void Play(const std::string& path, int flags) override;
    // Adds the current effect, scaled by `gain`, to `frames` stereo frames of `out`.
    void RenderAdd(float* out, int frames, float gain);
    bool Playing();

    // Interleaved stereo floats at `sampleRate`; nullopt when the file gives no sound, with
    // the reason in `problem` when the file was read but cannot be played (empty when it
    // could not be read at all).
    static std::optional<std::vector<float>> Load(const std::string& path, int sampleRate,
                                                  std::string* problem = nullptr);
    static std::optional<std::vector<float>> Decode(std::string_view bytes, int sampleRate,
                                                    std::string* problem = nullptr);

    // What an effect may be. Every conversion stays within these, so that no file can make a
    // step's sound cost more than a moment and a few megabytes.
    static constexpr int kLowestRate = 4000;
    static constexpr int kHighestRate = 192000;
    static constexpr int kMostChannels = 8;
    static constexpr int kLongestMs = 30000;
    static constexpr std::size_t kMostWorkBytes = 64 * 1024 * 1024;

    // How long a stopped effect takes to fade out, and a new one to come in.
    static constexpr float kFadeSeconds = 0.004f;

private:
    int FadeFrames() const { return std::max(1, static_cast<int>(kFadeSeconds * static_cast<float>(sampleRate_))); }
    int sampleRate_;
    std::string lastBytes_;  // the file of the sound held in samples_, empty when none is
    std::mutex mutex_;
    std::set<std::string> named_;  // effects already said to be unplayable
    std::vector<float> samples_;
    std::size_t next_ = 0;
    std::vector<float> stopped_;  // the effect a new request stopped, fading out
    std::size_t stoppedNext_ = 0;
    int stoppedLeft_ = 0;         // frames of its fade still to play
};
