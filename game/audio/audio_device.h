// SPDX-License-Identifier: MIT
// The one SDL audio device of the game. Its callback pulls the mix; without a sound card
// it runs on SDL's dummy driver and keeps to real time, so tunes still advance as they would.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

class AudioDevice {
public:
    using Pull = std::function<void(float* out, int frames)>;
    using Sounding = std::function<bool()>;
    // Stereo floats at `sampleRate`; nullptr when no driver, not even the dummy, opens. Once
    // `sounding` says nothing sounds, the device pauses itself until Resume.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, Pull pull, Sounding sounding);
    ~AudioDevice();
    // Call after anything that may have started a sound: a paused device pulls again. Cheap
    // when it runs already.
    void Resume();
    bool Paused() const { return paused_; }
    // When it last paused itself; what played since then was not heard.
    std::chrono::steady_clock::time_point PausedAt() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(pausedAt_.load()));
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice(int sampleRate, Pull pull, Sounding sounding)
        : sampleRate_(sampleRate), pull_(std::move(pull)), sounding_(std::move(sounding)) {}
    bool OpenWith(bool keepTime);
    static void Callback(void* self, Uint8* stream, int bytes);
    void CatchUpWithRealTime(int frames);
    void PauseIfSilent();

    int sampleRate_;
    Pull pull_;
    Sounding sounding_;
    SDL_AudioDeviceID id_ = 0;
    bool sdlStarted_ = false;
    // The dummy driver pulls a few percent slower than real time; nobody listens to it, so
    // the mix is pulled on to the real time and the surplus is dropped.
    bool keepTime_ = false;
    std::chrono::steady_clock::time_point start_;
    std::int64_t pulled_ = 0;
    std::vector<float> spare_;
    std::atomic<bool> paused_{false};
    std::atomic<std::chrono::steady_clock::rep> pausedAt_{0};
};
