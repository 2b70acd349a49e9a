// SPDX-License-Identifier: MIT
// The sound effects of this platform: a WAV file loaded and converted to the mix's format,
// played in the background; a new request stops the effect still playing.
#pragma once
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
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

    // Interleaved stereo floats at `sampleRate`; nullopt when the file gives no sound.
    static std::optional<std::vector<float>> Load(const std::string& path, int sampleRate);
    static std::optional<std::vector<float>> Decode(const std::string& bytes, int sampleRate);

private:
    int sampleRate_;
    std::string lastBytes_;  // the file of the sound held in samples_, empty when none is
    std::mutex mutex_;
    std::vector<float> samples_;
    std::size_t next_ = 0;
};
