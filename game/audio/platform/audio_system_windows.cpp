// The audio of the Windows build: the system's own media control and sound playback, which
// the game's command strings and flags were written for.
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>

#include "audio_system.h"

namespace {

constexpr UINT kReplySize = 255;

class WindowsMedia : public MediaControl {
public:
    bool Send(const std::string& command, std::string& reply) override {
        char buffer[kReplySize + 1] = {};
        const MCIERROR error = mciSendStringA(command.c_str(), buffer, kReplySize, nullptr);
        reply = error == 0 ? std::string(buffer) : std::string();
        return error == 0;
    }
};

class WindowsSound : public SoundEffect {
public:
    void Play(const std::string& path, int flags) override {
        sndPlaySoundA(path.c_str(), static_cast<UINT>(flags));
    }
};

class WindowsAudio : public AudioSystem {
public:
    MediaControl& Media() override { return media_; }
    SoundEffect& Sound() override { return sound_; }

private:
    WindowsMedia media_;
    WindowsSound sound_;
};

}  // namespace

// The system's sequencer brings its own instruments; the options serve FluidSynth alone.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions&) { return std::make_unique<WindowsAudio>(); }
#endif
