// The one SDL audio device of the game. Its callback pulls the mix; without a sound card
// it runs on SDL's dummy driver and keeps to real time, so tunes still advance as they would.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

class AudioDevice {
public:
    using Pull = std::function<void(float* out, int frames)>;
    // Stereo floats at `sampleRate`; nullptr when no driver, not even the dummy, opens.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, Pull pull);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice(int sampleRate, Pull pull) : sampleRate_(sampleRate), pull_(std::move(pull)) {}
    bool OpenWith(bool keepTime);
    static void Callback(void* self, Uint8* stream, int bytes);
    void CatchUpWithRealTime(int frames);

    int sampleRate_;
    Pull pull_;
    SDL_AudioDeviceID id_ = 0;
    bool sdlStarted_ = false;
    // The dummy driver pulls a few percent slower than real time; nobody listens to it, so
    // the mix is pulled on to the real time and the surplus is dropped.
    bool keepTime_ = false;
    std::chrono::steady_clock::time_point start_;
    std::int64_t pulled_ = 0;
    std::vector<float> spare_;
};
