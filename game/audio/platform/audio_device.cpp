// Opening the device: the system's choice of driver first, then the dummy driver, which
// keeps time without a sound card. SDL converts our stereo floats to whatever the card takes.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "audio_device.h"

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, Pull pull) {
    std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(pull)));
    if (device->OpenWith(sampleRate)) return device;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (device->OpenWith(sampleRate)) return device;
    return nullptr;
}

bool AudioDevice::OpenWith(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id_ != 0) {
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlStarted_ = false;
    return false;
}

AudioDevice::~AudioDevice() {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioDevice*>(self)->pull_(reinterpret_cast<float*>(stream), frames);
}
#endif
