// SPDX-License-Identifier: MIT
// The mix: tunes first, the effect on top a little below full level, then the limiter, so
// that a loud chord and an effect together bend instead of clipping.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "mixed_audio.h"

#include <algorithm>
#include <cmath>

#include "audio_device.h"

namespace {
constexpr float kEffectGain = 0.8f;
constexpr float kKnee = 0.8f;
constexpr float kMuteSeconds = 0.01f;  // the music's fade when switched off or on
constexpr float kPauseSeconds = 0.005f;  // the whole mix's fade into a pause and out of it
}  // namespace

float SoftLimit(float sample) {
    const float level = std::fabs(sample);
    if (level <= kKnee) return sample;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((level - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, sample);
}

MixedAudio::MixedAudio(std::optional<std::string> soundfont, int sampleRate, std::size_t recordingBudgetBytes,
                       std::filesystem::path recordingCache, Sequencer::SoundfontChoice choose)
    : sampleRate_(sampleRate),
      sequencer_(std::move(soundfont), sampleRate, recordingBudgetBytes, std::move(recordingCache), std::move(choose)),
      effects_(sampleRate) {}

MixedAudio::~MixedAudio() { device_.reset(); }

void MixedAudio::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // A pause holds everything where it stands: nothing is rendered, nothing moves on,
    // once the mix has faded out over a few milliseconds.
    const float pauseTarget = paused_ ? 0.0f : 1.0f;
    if (pauseTarget == 0.0f && pauseGain_ == 0.0f) return;
    // The tunes are rendered whether heard or not, so their clocks run on while muted.
    // They go straight into the mix; only a fade of the switch, or the switch off, scales them.
    const float target = musicMuted_.load() ? 0.0f : 1.0f;
    float gain = musicGain_.load();
    if (gain == 1.0f && target == 1.0f) {
        sequencer_.RenderAdd(out, frames);
    } else {
        music_.assign(static_cast<std::size_t>(2 * frames), 0.0f);
        sequencer_.RenderAdd(music_.data(), frames);
        const float step = 1.0f / (kMuteSeconds * static_cast<float>(sampleRate_));
        for (int i = 0; i < frames; ++i) {
            gain = gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
            out[2 * i] = gain * music_[2 * static_cast<std::size_t>(i)];
            out[2 * i + 1] = gain * music_[2 * static_cast<std::size_t>(i) + 1];
        }
        musicGain_.store(gain);
    }
    effects_.RenderAdd(out, frames, kEffectGain);
    if (pauseGain_ != 1.0f || pauseTarget != 1.0f) {
        const float pauseStep = 1.0f / (kPauseSeconds * static_cast<float>(sampleRate_));
        for (int i = 0; i < frames; ++i) {
            pauseGain_ = pauseGain_ < pauseTarget ? std::min(pauseTarget, pauseGain_ + pauseStep)
                                                  : std::max(pauseTarget, pauseGain_ - pauseStep);
            out[2 * i] *= pauseGain_;
            out[2 * i + 1] *= pauseGain_;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i]);
}

bool MixedAudio::DevicePaused() const { return device_ && device_->Paused(); }

bool MixedAudio::DeviceOpen() const { return device_ && device_->Opened(); }

bool MixedAudio::Audible() {
    if (paused_) return false;
    if (effects_.Playing() || sequencer_.SoundingLive()) return true;
    return (!musicMuted_.load() || musicGain_.load() > 0.0f) && sequencer_.Sounding();
}

void MixedAudio::CatchUpUnheard() {
    if (!device_) return;
    std::lock_guard lock(unheardMutex_);
    const auto now = std::chrono::steady_clock::now();
    if (!device_->Paused() || paused_) {
        unheardFrom_ = now;
        return;
    }
    const auto from = std::max(unheardFrom_, device_->PausedAt());
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - from).count();
    const std::int64_t frames = elapsed * sampleRate_ / 1'000'000'000;
    sequencer_.AdvanceUnheard(frames);
    unheardFrom_ = from + std::chrono::nanoseconds(frames * 1'000'000'000 / sampleRate_);
}

void MixedAudio::WakeDevice() {
    if (device_ && Audible()) device_->Resume();
}

void MixedAudio::MuteMusic(bool muted) {
    CatchUpUnheard();
    musicMuted_.store(muted);
    sequencer_.SetMusicOff(muted);
    WakeDevice();
}

void MixedAudio::SetPaused(bool paused) {
    CatchUpUnheard();  // up to the pause; while paused, the time is nobody's
    paused_ = paused;
    CatchUpUnheard();
    WakeDevice();
}

bool MixedAudio::WakingMedia::Send(const std::string& command, std::string& reply) {
    audio_.CatchUpUnheard();
    const bool ok = audio_.sequencer_.Send(command, reply);
    audio_.WakeDevice();
    return ok;
}

void MixedAudio::WakingSound::Play(const std::string& path, int flags) {
    audio_.CatchUpUnheard();
    audio_.effects_.Play(path, flags);
    audio_.WakeDevice();
}

bool MixedAudio::StartDevice() {
    // Once nothing is heard the device stops asking: a silent game costs the audio thread nothing.
    device_ = AudioDevice::Open(
        sampleRate_, [this](float* out, int frames) { Render(out, frames); }, [this] { return Audible(); });
    return device_ != nullptr;
}
#endif
