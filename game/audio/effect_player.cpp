// SPDX-License-Identifier: MIT
// Effects through SDL: its WAV reader takes any rate, 8 or 16 bits, mono or stereo, and an
// audio converter turns the data into the stereo floats of the mix (its stream form drops
// the last block when it resamples, which would clip the end of every effect).
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "effect_player.h"

#include "ports/regular_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

std::optional<std::vector<float>> Convert(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length,
                                          int sampleRate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, sampleRate) < 0)
        return std::nullopt;
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(data, data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    if (samples.empty()) return std::nullopt;
    return samples;
}

}  // namespace

std::optional<std::vector<float>> EffectPlayer::Load(const std::string& path, int sampleRate) {
    // Read through our own checks first: SDL would wait forever on a pipe.
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_LoadWAV_RW(source, 1, &wav, &data, &length) == nullptr) return std::nullopt;
    auto samples = Convert(wav, data, length, sampleRate);
    SDL_FreeWAV(data);
    return samples;
}

void EffectPlayer::Play(const std::string& path, int /*flags*/) {
    // Always asynchronous and never a default sound, which is all the game asks for.
    std::vector<float> samples = Load(path, sampleRate_).value_or(std::vector<float>());
    std::lock_guard lock(mutex_);
    if (next_ < samples_.size()) {
        stopped_.swap(samples_);
        stoppedNext_ = next_;
        stoppedLeft_ = FadeFrames();
    }
    samples_.swap(samples);
    next_ = 0;
}  // an effect stopped before, and one that had ended, is freed here

void EffectPlayer::RenderAdd(float* out, int frames, float gain) {
    std::lock_guard lock(mutex_);
    const int fade = FadeFrames();
    // The stopped effect goes down to silence in a straight line.
    for (int f = 0; f < frames && stoppedLeft_ > 0; ++f, --stoppedLeft_) {
        if (stoppedNext_ + 1 >= stopped_.size()) {  // it ended by itself within the fade
            stoppedLeft_ = 0;
            break;
        }
        const float level = gain * static_cast<float>(stoppedLeft_) / static_cast<float>(fade + 1);
        out[2 * f] += level * stopped_[stoppedNext_++];
        out[2 * f + 1] += level * stopped_[stoppedNext_++];
    }
    const std::size_t count = std::min(static_cast<std::size_t>(2 * frames), samples_.size() - next_);
    for (std::size_t i = 0; i < count; ++i) {
        // The new effect comes in over the same time when another was cut for it.
        const std::size_t frame = (next_ + i) / 2;
        const float ramp = frame < static_cast<std::size_t>(fade) && !stopped_.empty()
                               ? static_cast<float>(frame + 1) / static_cast<float>(fade + 1)
                               : 1.0f;
        out[i] += gain * ramp * samples_[next_ + i];
    }
    next_ += count;
    if (stoppedLeft_ == 0 && next_ >= static_cast<std::size_t>(2 * fade)) stopped_.clear();
}

bool EffectPlayer::Playing() {
    std::lock_guard lock(mutex_);
    return next_ < samples_.size() || stoppedLeft_ > 0;
}
#endif
