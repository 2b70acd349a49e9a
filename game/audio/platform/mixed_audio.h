// The whole audio of the game as one mix: the tunes and the current effect, balanced and
// kept from clipping. A device pulls from it; tests pull from it directly, with no device.
#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_system.h"
#include "effect_player.h"
#include "sequencer.h"

class AudioDevice;

class MixedAudio : public AudioSystem {
public:
    static constexpr int kSampleRate = 44100;

    explicit MixedAudio(std::optional<std::string> soundfont, int sampleRate = kSampleRate);
    ~MixedAudio() override;

    MediaControl& Media() override { return sequencer_; }
    SoundEffect& Sound() override { return effects_; }
    void MuteMusic(bool muted) override { musicMuted_.store(muted); }
    void SetPaused(bool paused) override { paused_ = paused; }
    Sequencer& Tunes() { return sequencer_; }
    EffectPlayer& Effects() { return effects_; }
    int SampleRate() const { return sampleRate_; }

    // Fills `frames` interleaved stereo frames of `out`: what the speakers play next;
    // silence that moves nothing on while paused.
    void Render(float* out, int frames);
    // Plays the mix on a device from now on; false when not even the fallback opened.
    bool StartDevice();

private:
    int sampleRate_;
    std::atomic<bool> musicMuted_{false};
    float musicGain_ = 1.0f;    // follows the switch over a few milliseconds: no click
    std::vector<float> music_;  // the tunes' part of the mix, rendered even while muted
    Sequencer sequencer_;
    EffectPlayer effects_;
    std::atomic<bool> paused_ = false;  // set by the game's thread, read by the device's
    std::unique_ptr<AudioDevice> device_;  // last: it stops pulling before the rest goes
};

// Below the knee a sample passes unchanged; above it, it bends smoothly towards full scale
// and never reaches it.
float SoftLimit(float sample);
