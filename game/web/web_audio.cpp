// SPDX-License-Identifier: MIT
// The tunes' media commands and the effects in the page.
#include "web_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/midi_file.h"
#include "page_calls.h"
#include "ports/media_command.h"
#include "ports/regular_file.h"

// Page time less paused time: pausedFor_ sums past pauses, and during a pause the time since
// pausedAt_ is taken off as well, so Now stands still; with the clock at 10000, 2000 paused before
// and paused since 9000, Now is 10000-2000-1000 = 7000.
std::int64_t WebMedia::Now() const {
    const std::int64_t now = clock_.Ms();
    return now - pausedFor_ - (paused_ ? now - pausedAt_ : 0);
}

// A stopped tune answers where it was held; a playing one the time since it started, capped at its
// length, so a tune past its end stays at lengthMs.
std::int64_t WebMedia::Position(const Tune& tune) const {
    if (!tune.playing) return tune.held;
    return std::min(tune.lengthMs, Now() - tune.startedAt);
}

// Slots are found by file path, so aliases opened on the same file share one recording, handed to
// the page once.
int WebMedia::SlotFor(const std::string& path) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].path == path) return static_cast<int>(i);
    slots_.push_back({path});
    return static_cast<int>(slots_.size() - 1);
}

bool WebMedia::Load(int slot, bool arrived) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.loaded) return true;
    if (s.fetched && !arrived) return false;  // on its way: looked for again when something comes
    // A null recording means it is not here yet; fetch is asked only the first time, and fetched
    // then keeps later calls from asking again.
    const std::shared_ptr<const PackedRecording> recording = recordings_(s.path);
    if (!recording) {
        if (!s.fetched && fetch_) fetch_(s.path);
        s.fetched = true;
        return false;
    }
    // The reader's runs are copied into one interleaved stereo buffer, two samples a frame; each
    // run is cut to the frames left, so the copy stops at the end.
    std::vector<std::int16_t> frames(static_cast<std::size_t>(recording->Frames()) * 2);
    PackedRecording::Reader reader(*recording);
    for (std::int64_t frame = 0; frame < recording->Frames();) {
        int run = 0;
        const std::int16_t* samples = reader.Run(frame, run);
        run = static_cast<int>(std::min<std::int64_t>(run, recording->Frames() - frame));
        std::copy_n(samples, static_cast<std::size_t>(run) * 2, frames.begin() + frame * 2);
        frame += run;
    }
    page_tune_load(slot, frames.data(), static_cast<int>(recording->Frames()), sampleRate_);
    s.loaded = true;
    return true;
}

void WebMedia::RecordingsArrived() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Only slots that become loaded on this call restart their playing tunes, from the
        // position each has reached.
        if (slots_[i].loaded || !Load(static_cast<int>(i), true)) continue;
        for (const auto& [alias, tune] : tunes_)
            if (tune.playing && tune.slot == static_cast<int>(i))
                page_tune_play(tune.slot, static_cast<double>(Now() - tune.startedAt));
    }
}

// As the desktop's sequencer: the alias must be free and the file a MIDI file it can time.
bool WebMedia::Open(const std::string& alias, const std::string& path) {
    // A taken alias fails; the length comes from the MIDI file's bytes, rounded to whole
    // milliseconds.
    if (tunes_.count(alias) != 0) return false;
    const std::optional<std::string> midi = ReadRegularFile(path);
    if (!midi) return false;
    const std::optional<double> ms = MidiDurationMsOfBytes(*midi);
    if (!ms) return false;
    Tune tune;
    tune.lengthMs = std::llround(*ms);
    tune.slot = SlotFor(path);
    tunes_.emplace(alias, tune);
    return true;
}

bool WebMedia::Send(const std::string& command, std::string& reply) {
    reply.clear();
    const auto parsed = ParseMediaCommand(command);
    if (!parsed) return false;
    if (parsed->verb == MediaVerb::Open) return Open(parsed->alias, parsed->path);
    // Every verb but Open needs an open alias; an unknown one fails with an empty reply.
    const auto found = tunes_.find(parsed->alias);
    if (found == tunes_.end()) return false;
    Tune& tune = found->second;
    switch (parsed->verb) {
    case MediaVerb::PlayFromStart:
        tune.playing = true;
        tune.startedAt = Now();
        tune.held = 0;
        // A recording still on its way is heard from where the tune stands once it comes;
        // every other tune opened is fetched after it, each before the game plays it.
        Load(tune.slot, false);
        for (std::size_t i = 0; i < slots_.size(); ++i) Load(static_cast<int>(i), false);
        page_tune_play(tune.slot, 0);
        return true;
    case MediaVerb::Stop:
        // Stop keeps the position for StatusPosition; a second Stop keeps the same value, as
        // Position answers held once the tune is not playing.
        tune.held = Position(tune);
        if (tune.playing) page_tune_stop(tune.slot);
        tune.playing = false;
        return true;
    case MediaVerb::Close:
        if (tune.playing) page_tune_stop(tune.slot);
        tunes_.erase(found);
        return true;
    case MediaVerb::StatusLength: reply = std::to_string(tune.lengthMs); return true;
    case MediaVerb::StatusPosition: reply = std::to_string(Position(tune)); return true;
    case MediaVerb::Open: break;
    }
    return false;
}

// A repeated pause or resume changes nothing, so each pause is added to pausedFor_ once.
void WebMedia::SetPaused(bool paused) {
    if (paused == paused_) return;
    const std::int64_t now = clock_.Ms();
    if (paused)
        pausedAt_ = now;
    else
        pausedFor_ += now - pausedAt_;
    paused_ = paused;
    page_audio_hold(paused ? 1 : 0);
}

// Each playing tune is started on the page from where it stands by Now, so time that passed before
// the page could sound is skipped.
void WebMedia::Unlocked() {
    for (const auto& [alias, tune] : tunes_)
        if (tune.playing) page_tune_play(tune.slot, static_cast<double>(Now() - tune.startedAt));
}

// True once the page holds the effect's bytes; a file that was missing or empty once is never read
// again.
bool WebSound::Send(const std::string& path) {
    if (sent_.count(path) != 0) return true;
    if (missing_.count(path) != 0) return false;
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes || bytes->empty()) {
        missing_.insert(path);
        return false;
    }
    // A positive size hands the bytes over and plays them.
    page_effect_play(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes->data()), static_cast<int>(bytes->size()));
    sent_.insert(path);
    return true;
}

// The flags are not used.
void WebSound::Play(const std::string& path, int) {
    if (sent_.count(path) != 0) {
        page_effect_play(path.c_str(), nullptr, 0);
        return;
    }
    Send(path);  // handed over with its first request, which plays it
}

void WebSound::Preload(const std::string& folder) {
    std::error_code error;
    // With error_code, a folder that cannot be read gives an empty loop, so nothing is preloaded.
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), error)) {
        const std::string path = entry.path().string();
        // Effects already handed over or known missing are skipped.
        if (sent_.count(path) != 0 || missing_.count(path) != 0) continue;
        const std::optional<std::string> bytes = ReadRegularFile(path);
        if (!bytes || bytes->empty()) continue;
        // Size 0 on a later request means: play what was handed over; here -1 hands over only.
        page_effect_play(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes->data()), -static_cast<int>(bytes->size()));
        sent_.insert(path);
    }
}

extern "C" {}
