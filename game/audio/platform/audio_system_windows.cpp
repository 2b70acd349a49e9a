// The audio of the Windows build: the system's own media control, sound playback and short
// paths, which the game's command strings and flags were written for.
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

class WindowsShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string& path) override {
        char buffer[kReplySize] = {};
        const DWORD length = GetShortPathNameA(path.c_str(), buffer, kReplySize);
        // 0 is a failure; a length as large as the buffer means it did not fit.
        return length > 0 && length < kReplySize ? std::string(buffer, length) : std::string();
    }
};

class WindowsAudio : public AudioSystem {
public:
    MediaControl& Media() override { return media_; }
    SoundEffect& Sound() override { return sound_; }
    ShortPathService& ShortPath() override { return shortPath_; }

private:
    WindowsMedia media_;
    WindowsSound sound_;
    WindowsShortPath shortPath_;
};

}  // namespace

std::unique_ptr<AudioSystem> CreateAudioSystem() { return std::make_unique<WindowsAudio>(); }
#endif
