// SPDX-License-Identifier: MIT
// The audio of the Windows build: the system's own media control and sound playback, which
// the game's command strings and flags were written for.
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio_system.h"
#include "ports/media_command.h"
#include "ports/regular_file.h"
#include "windows_media.h"
#include "wide_text.h"

unsigned long SystemMediaCall(const std::wstring& command, std::wstring& reply) {
    constexpr UINT kReplySize = 255;
    wchar_t buffer[kReplySize + 1] = {};
    const MCIERROR error = mciSendStringW(command.c_str(), buffer, kReplySize, nullptr);
    reply = error == 0 ? std::wstring(buffer) : std::wstring();
    return error;
}

bool WindowsMedia::Send(const std::string& command, std::string& reply) {
    if (const auto parsed = ParseMediaCommand(command)) {
        if (parsed->verb == MediaVerb::Open) opened_.insert(parsed->alias);
        if (parsed->verb == MediaVerb::Close) opened_.erase(parsed->alias);
        held_.erase(parsed->alias);  // the game has taken the tune in hand again
    }
    return Raw(command, reply);
}

void WindowsMedia::SetPaused(bool paused) {
    std::string reply;
    if (paused) {
        for (const std::string& alias : opened_)
            if (Raw("status " + alias + " mode", reply) && reply == "playing" && Raw("pause " + alias, reply))
                held_.insert(alias);
        return;
    }
    for (const std::string& alias : held_) Raw("resume " + alias, reply);
    held_.clear();
}

// UTF-8 in and out, UTF-16 to the system.
bool WindowsMedia::Raw(const std::string& command, std::string& reply) {
    std::wstring wide;
    const unsigned long error = call_(Widen(command), wide);
    reply = error == 0 ? Narrow(wide) : std::string();
    return error == 0;
}

namespace {

// The effects play from memory: each file is read once, and the game's flags (asynchronous,
// no default sound) go with SND_MEMORY. The system has one slot for them, so a new effect
// cuts the one before, as the game was written for.
class WindowsSound : public SoundEffect {
public:
    void Play(const std::string& path, int flags) override {
        const std::vector<char>* sound = Load(path);
        if (sound == nullptr) return;  // a missing file plays nothing, as with no default sound
        PlaySoundW(reinterpret_cast<LPCWSTR>(sound->data()), nullptr, SND_MEMORY | static_cast<DWORD>(flags));
    }
    ~WindowsSound() override { PlaySoundW(nullptr, nullptr, 0); }  // nothing plays from freed memory

private:
    static constexpr std::uintmax_t kLargestSound = 16u << 20;

    // Through the file layer: a wide path, and a pipe or a device under the name refused
    // instead of waited on.
    const std::vector<char>* Load(const std::string& path) {
        if (auto known = sounds_.find(path); known != sounds_.end()) return known->second.empty() ? nullptr : &known->second;
        FileRead read = ReadPlainFile(NativePath(path), kLargestSound);
        std::vector<char> bytes;
        if (read.outcome == FileRead::Outcome::Read) bytes.assign(read.bytes.begin(), read.bytes.end());
        auto& kept = sounds_[path] = std::move(bytes);
        return kept.empty() ? nullptr : &kept;
    }
    std::map<std::string, std::vector<char>> sounds_;
};

// The media control's sequencer plays on the MIDI outputs: muting sets their volume to
// zero and unmuting gives back what each had. A device that cannot set its volume keeps
// playing aloud, as before the switch.
class MidiVolumes {
public:
    void Mute(bool muted) {
        if (muted == muted_) return;
        muted_ = muted;
        const UINT devices = midiOutGetNumDevs();
        if (muted) saved_.clear();
        for (UINT id = 0; id <= devices; ++id) {
            const UINT device = id == devices ? MIDI_MAPPER : id;
            const auto handle = reinterpret_cast<HMIDIOUT>(static_cast<UINT_PTR>(device));
            if (muted) {
                DWORD volume = 0;
                if (midiOutGetVolume(handle, &volume) != MMSYSERR_NOERROR) continue;
                saved_.push_back({handle, volume});
                midiOutSetVolume(handle, 0);
            }
        }
        if (!muted)
            for (const Saved& s : saved_) midiOutSetVolume(s.handle, s.volume);
    }

private:
    struct Saved {
        HMIDIOUT handle;
        DWORD volume;
    };
    bool muted_ = false;
    std::vector<Saved> saved_;
};

class WindowsAudio : public AudioSystem {
public:
    MediaControl& Media() override { return media_; }
    SoundEffect& Sound() override { return sound_; }
    void MuteMusic(bool muted) override { volumes_.Mute(muted); }
    // The effects are a fraction of a second long and the system's call cannot hold them.
    void SetPaused(bool paused) override { media_.SetPaused(paused); }

private:
    WindowsMedia media_;
    WindowsSound sound_;
    MidiVolumes volumes_;
};

}  // namespace

// The system's sequencer brings its own instruments; the options serve FluidSynth alone.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions&) { return std::make_unique<WindowsAudio>(); }
#endif
