// SPDX-License-Identifier: MIT
// The whole audio of the game as one mix: the tunes and the current effect, balanced and
// kept from clipping. A device pulls from it; tests pull from it directly, with no device.
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio_system.h"
#include "effect_player.h"
#include "sequencer.h"

class AudioDevice;

class MixedAudio : public AudioSystem {
public:
    // The tunes lose only what lies above 11 kHz at this rate (see synthesiser.cpp), and the
    // effects are recorded at it.
    static constexpr int kSampleRate = 22050;

    explicit MixedAudio(std::optional<std::string> soundfont, int sampleRate = kSampleRate,
                        std::size_t recordingBudgetBytes = Sequencer::kRecordingBudgetBytes,
                        std::filesystem::path recordingCache = {}, Sequencer::SoundfontChoice choose = {});
    ~MixedAudio() override;

    // The game's ports: each command goes on to the sequencer or the effects, and wakes the
    // device when it has made something sound.
    MediaControl& Media() override { return media_; }
    SoundEffect& Sound() override { return sound_; }
    void MuteMusic(bool muted) override;
    void SetPaused(bool paused) override;
    Sequencer& Tunes() { return sequencer_; }
    EffectPlayer& Effects() { return effects_; }
    int SampleRate() const { return sampleRate_; }

    // Fills `frames` interleaved stereo frames of `out`: what the speakers play next;
    // silence that moves nothing on while paused, reached and left in a short fade.
    void Render(float* out, int frames);
    // Whether a tune or an effect sounds.
    bool Sounding() { return sequencer_.Sounding() || effects_.Playing(); }
    // Whether the device has anything to do: something is heard, or a live tune must be
    // rendered to move on. While it has not, it is paused, and muted recorded tunes move on
    // by the clock instead.
    bool Audible();
    // Plays the mix on a device from now on; false when not even the fallback opened.
    bool StartDevice();
    bool DevicePaused() const;
    // Whether the device is open at all; after a short silence it is closed.
    bool DeviceOpen() const;

private:
    class WakingMedia : public MediaControl {
    public:
        explicit WakingMedia(MixedAudio& audio) : audio_(audio) {}
        bool Send(const std::string& command, std::string& reply) override;

    private:
        MixedAudio& audio_;
    };
    class WakingSound : public SoundEffect {
    public:
        explicit WakingSound(MixedAudio& audio) : audio_(audio) {}
        void Play(const std::string& path, int flags) override;

    private:
        MixedAudio& audio_;
    };
    void WakeDevice();
    // Moves the tunes on by the time the device has been paused while they played unheard.
    void CatchUpUnheard();

    int sampleRate_;
    std::atomic<bool> musicMuted_{false};
    std::atomic<float> musicGain_{1.0f};  // follows the switch over a few milliseconds: no click
    float pauseGain_ = 1.0f;              // follows the pause likewise
    std::vector<float> music_;  // the tunes' part of the mix, rendered even while muted
    Sequencer sequencer_;
    EffectPlayer effects_;
    std::atomic<bool> paused_ = false;  // set by the game's thread, read by the device's
    std::mutex unheardMutex_;
    std::chrono::steady_clock::time_point unheardFrom_{};  // the tunes have moved on up to here
    WakingMedia media_{*this};
    WakingSound sound_{*this};
    std::unique_ptr<AudioDevice> device_;  // last: it stops pulling before the rest goes
};

// Below the knee a sample passes unchanged; above it, it bends smoothly towards full scale
// and never reaches it.
float SoftLimit(float sample);
