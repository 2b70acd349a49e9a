// The one SDL audio device of the game. Its callback pulls the mix; without a sound card
// it runs on SDL's dummy driver, which pulls at the same pace, so tunes still advance.
#pragma once
#include <functional>
#include <memory>

#include <SDL.h>

class AudioDevice {
public:
    using Pull = std::function<void(float* out, int frames)>;
    // Stereo floats at `sampleRate`; nullptr when no driver, not even the dummy, opens.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, Pull pull);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    const char* DriverName() const { return SDL_GetCurrentAudioDriver(); }

private:
    explicit AudioDevice(Pull pull) : pull_(std::move(pull)) {}
    bool OpenWith(int sampleRate);
    static void Callback(void* self, Uint8* stream, int bytes);

    Pull pull_;
    SDL_AudioDeviceID id_ = 0;
    bool sdlStarted_ = false;
};
