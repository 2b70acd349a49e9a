// SPDX-License-Identifier: MIT
// The one SDL audio device of the game. Its callback pulls the mix; without a sound card
// it runs on SDL's dummy driver and keeps to real time, so tunes still advance as they would.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL.h>

class AudioDevice {
public:
    using Pull = std::function<void(float* out, int frames)>;
    using Sounding = std::function<bool()>;
    // How long the device stays open but paused before it is closed. SDL's thread goes on
    // waking to feed silence while paused; closed, it is gone. Sounds come in bursts, and a
    // device opened again costs a thread, so a short silence keeps it.
    static constexpr std::chrono::milliseconds kCloseAfter{300};

    // Stereo floats at `sampleRate`; nullptr when no driver, not even the dummy, opens. Once
    // `sounding` says nothing sounds, the device pauses itself until Resume, and closes
    // after kCloseAfter of that.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, Pull pull, Sounding sounding);
    ~AudioDevice();
    // Call after anything that may have started a sound: a paused device pulls again, a
    // closed one is opened again first. Cheap when it runs already.
    void Resume();
    bool Paused() const { return paused_; }
    // Whether SDL's device, and its thread, are there (paused or not).
    bool Opened() const { return open_; }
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
    bool OpenDevice();
    static void Callback(void* self, Uint8* stream, int bytes);
    void CatchUpWithRealTime(int frames);
    void PauseIfSilent();
    void CloseWhenSilent();
    void StartPulling();

    int sampleRate_;
    Pull pull_;
    Sounding sounding_;
    // Held around every SDL call on the device outside its callback: the game's thread
    // resumes it while the closer may close it.
    std::mutex deviceMutex_;
    SDL_AudioDeviceID id_ = 0;
    bool sdlStarted_ = false;
    bool reopenFailed_ = false;
    // The dummy driver pulls a few percent slower than real time; nobody listens to it, so
    // the mix is pulled on to the real time and the surplus is dropped.
    bool keepTime_ = false;
    std::chrono::steady_clock::time_point start_;
    std::int64_t pulled_ = 0;
    std::vector<float> spare_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> open_{false};
    std::atomic<std::chrono::steady_clock::rep> pausedAt_{0};
    // The closer sleeps until the device pauses, and closes it once the silence has lasted.
    // Never held across an SDL call: closing waits for the callback, which takes it to wake
    // the closer.
    std::mutex closerMutex_;
    std::condition_variable closerWake_;
    bool quit_ = false;
    std::thread closer_;
};
