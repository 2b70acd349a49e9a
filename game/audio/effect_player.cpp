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
    return Decode(*bytes, sampleRate);
}

std::optional<std::vector<float>> EffectPlayer::Decode(const std::string& bytes, int sampleRate) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (SDL_LoadWAV_RW(source, 1, &wav, &data, &length) == nullptr) return std::nullopt;
    auto samples = Convert(wav, data, length, sampleRate);
    SDL_FreeWAV(data);
    return samples;
}

void EffectPlayer::Play(const std::string& path, int /*flags*/) {
    // Always asynchronous and never a default sound, which is all the game asks for.
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (bytes && *bytes == lastBytes_) {
        // The same sound again (a fire after a fire): converted once, started over.
        std::lock_guard lock(mutex_);
        next_ = 0;
        return;
    }
    std::vector<float> samples;
    if (bytes) samples = Decode(*bytes, sampleRate_).value_or(std::vector<float>());
    lastBytes_ = samples.empty() || !bytes ? std::string() : std::move(*bytes);
    std::lock_guard lock(mutex_);
    samples_.swap(samples);
    next_ = 0;
}  // the effect that was stopped is freed here

void EffectPlayer::RenderAdd(float* out, int frames, float gain) {
    std::lock_guard lock(mutex_);
    const std::size_t count = std::min(static_cast<std::size_t>(2 * frames), samples_.size() - next_);
    for (std::size_t i = 0; i < count; ++i) out[i] += gain * samples_[next_ + i];
    next_ += count;
}

bool EffectPlayer::Playing() {
    std::lock_guard lock(mutex_);
    return next_ < samples_.size();
}
#endif
