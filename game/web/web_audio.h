// SPDX-License-Identifier: MIT
// The game's sound in the page: the media commands answered as the desktop's sequencer
// answers them (a tune's length from its file, its position from the time it has played),
// the tunes heard from their recordings made at build time, the effects from the game's
// own files; the page's Web Audio only plays what it is handed. Nothing of the game waits
// for sound: before the browser lets it start, and while a tune's recording is still on its
// way, the positions run on all the same.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/packed_recording.h"
#include "frontend/play_pause.h"
#include "ports/ports.h"

class WebMedia : public MediaControl {
public:
    // The recording of the tune at `path` (null: none is there, it plays unheard) and its rate.
    using Recordings = std::function<std::shared_ptr<const PackedRecording>(const std::string& path)>;
    // Asks the page to fetch the recording of the tune at `path` (it comes later, or never).
    using Fetch = std::function<void(const std::string& path)>;
    WebMedia(const RealClock& clock, Recordings recordings, Fetch fetch, int sampleRate)
        : clock_(clock), recordings_(std::move(recordings)), fetch_(std::move(fetch)), sampleRate_(sampleRate) {}
    bool Send(const std::string& command, std::string& reply) override;
    // Holds every tune where it stands, or lets them go on from there.
    void SetPaused(bool paused);
    // The browser now lets the page sound: the tunes that play are heard from where they stand.
    void Unlocked();
    // A recording the page fetched has come: the tunes that play are heard from where they stand.
    void RecordingsArrived();

private:
    struct Tune {
        int slot = 0;
        std::int64_t lengthMs = 0;
        bool playing = false;
        std::int64_t startedAt = 0;
        std::int64_t held = 0;
    };
    std::int64_t Now() const;  // the page's time less the pauses
    std::int64_t Position(const Tune& tune) const;
    bool Open(const std::string& alias, const std::string& path);
    int SlotFor(const std::string& path);
    // Hands the slot's recording to the page if it is there, else has the page fetch it once
    // (looked for again only when something `arrived`); true when the page has it.
    bool Load(int slot, bool arrived);

    const RealClock& clock_;
    struct Slot {
        std::string path;  // the tune's file
        bool loaded = false;   // its recording is the page's
        bool fetched = false;  // the page was asked for it
    };
    Recordings recordings_;
    Fetch fetch_;
    int sampleRate_;
    std::map<std::string, Tune> tunes_;
    std::vector<Slot> slots_;  // a tune file's recording, handed to the page once, by slot
    bool paused_ = false;
    std::int64_t pausedAt_ = 0;
    std::int64_t pausedFor_ = 0;
};

// The effects: a file's bytes handed to the page once, each later request by its name. A
// missing or unreadable file plays nothing; a new effect stops the one still playing.
class WebSound : public SoundEffect {
public:
    void Play(const std::string& path, int flags) override;
    // Hands every effect of the folder to the page ahead, so the first of each is on time.
    void Preload(const std::string& folder);

private:
    bool Send(const std::string& path);
    std::set<std::string> sent_;
    std::set<std::string> missing_;
};
