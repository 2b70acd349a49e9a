// SPDX-License-Identifier: MIT
// Opening the device: the system's choice of driver first, then the dummy driver, which
// keeps time without a sound card. SDL converts our stereo floats to whatever the card takes.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "audio_device.h"

#include <algorithm>
#include <cstdio>

namespace {
// About 46 ms at 22.05 kHz. Each buffer wakes SDL's thread, and a wake costs several times
// the mixing of the buffer itself (measured: about 80 us of switching against 24 us of
// mixing for 512 frames), so the buffer is as large as an effect's start allows: a step's
// sound comes at most one buffer late.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, Pull pull, Sounding sounding) {
    // SDL would otherwise take SIGTERM and SIGINT for an event queue that nobody reads, and
    // the game could no longer be stopped by a signal (a logout, a kill, Ctrl+C).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<AudioDevice> device(new AudioDevice(sampleRate, std::move(pull), std::move(sounding)));
    bool opened = device->OpenWith(false);
    if (!opened) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = device->OpenWith(true);
    }
    if (!opened) return nullptr;
    device->closer_ = std::thread([raw = device.get()] { raw->CloseWhenSilent(); });
    return device;
}

bool AudioDevice::OpenWith(bool keepTime) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlStarted_ = true;
    // The system's driver may be the dummy already (SDL_AUDIODRIVER=dummy).
    keepTime_ = keepTime || SDL_strcmp(SDL_GetCurrentAudioDriver(), "dummy") == 0;
    if (OpenDevice()) {
        spare_.resize(2 * kBufferFrames);
        open_ = true;
        StartPulling();
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlStarted_ = false;
    return false;
}

// The device opens paused: its callback runs only once it is let go.
bool AudioDevice::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    return id_ != 0;
}

// On SDL's thread, inside the callback. A sound started on another thread just before the
// flag is set is seen by the second look; one started just after finds the flag and resumes.
void AudioDevice::PauseIfSilent() {
    if (sounding_()) return;
    pausedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
    paused_ = true;
    if (sounding_()) {
        paused_ = false;
        return;
    }
    SDL_PauseAudioDevice(id_, 1);  // SDL's device lock, held around the callback, may be taken again
    std::lock_guard lock(closerMutex_);
    closerWake_.notify_one();
}

void AudioDevice::CloseWhenSilent() {
    std::unique_lock lock(closerMutex_);
    for (;;) {
        closerWake_.wait(lock, [this] { return quit_ || (paused_ && open_); });
        if (quit_) return;
        // A sound within the short silence finds the device still open.
        if (closerWake_.wait_until(lock, PausedAt() + kCloseAfter, [this] { return quit_ || !paused_; })) {
            if (quit_) return;
            continue;
        }
        lock.unlock();
        {
            std::lock_guard device(deviceMutex_);
            // Paused again meanwhile, more recently: that silence is waited for on the next round.
            if (paused_ && id_ != 0 && std::chrono::steady_clock::now() >= PausedAt() + kCloseAfter) {
                SDL_CloseAudioDevice(id_);  // waits for SDL's thread to end
                id_ = 0;
                open_ = false;
            }
        }
        lock.lock();
    }
}

void AudioDevice::Resume() {
    if (!paused_) return;
    std::lock_guard device(deviceMutex_);
    if (!paused_) return;
    if (id_ == 0) {
        // Closed after a silence: opened again, as it was first, on the same driver.
        if (!OpenDevice()) {
            if (!reopenFailed_) std::fprintf(stderr, "Emberquiver: the audio device does not open again: %s\n", SDL_GetError());
            reopenFailed_ = true;
            return;
        }
        open_ = true;
        StartPulling();
        return;
    }
    SDL_LockAudioDevice(id_);
    StartPulling();
    SDL_UnlockAudioDevice(id_);
}

// The time spent paused is owed to nobody: the dummy driver keeps time from here.
void AudioDevice::StartPulling() {
    start_ = std::chrono::steady_clock::now();
    pulled_ = 0;
    paused_ = false;
    SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
    if (closer_.joinable()) {
        {
            std::lock_guard lock(closerMutex_);
            quit_ = true;
        }
        closerWake_.notify_all();
        closer_.join();
    }
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->pull_(reinterpret_cast<float*>(stream), frames);
    if (device->keepTime_) device->CatchUpWithRealTime(frames);
    device->PauseIfSilent();
}

void AudioDevice::CatchUpWithRealTime(int frames) {
    pulled_ += frames;
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const std::int64_t due = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * sampleRate_ / 1000;
    while (pulled_ < due) {
        const int more = static_cast<int>(std::min<std::int64_t>(due - pulled_, kBufferFrames));
        pull_(spare_.data(), more);
        pulled_ += more;
    }
}
#endif
