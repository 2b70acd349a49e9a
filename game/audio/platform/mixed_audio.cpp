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
}  // namespace

float SoftLimit(float sample) {
    const float level = std::fabs(sample);
    if (level <= kKnee) return sample;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((level - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, sample);
}

MixedAudio::MixedAudio(std::optional<std::string> soundfont, int sampleRate)
    : sampleRate_(sampleRate), sequencer_(std::move(soundfont), sampleRate), effects_(sampleRate) {}

MixedAudio::~MixedAudio() { device_.reset(); }

void MixedAudio::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused_) return;
    sequencer_.RenderAdd(out, frames);
    effects_.RenderAdd(out, frames, kEffectGain);
    std::transform(out, out + 2 * frames, out, SoftLimit);
}

bool MixedAudio::StartDevice() {
    device_ = AudioDevice::Open(sampleRate_, [this](float* out, int frames) { Render(out, frames); });
    return device_ != nullptr;
}
#endif
