// SPDX-License-Identifier: MIT
// A tune on the shared synthesiser. The player runs on the synthesiser's sample clock, so
// time moves exactly as far as the audio that was rendered, device or not. A restart builds
// a new player: seeking the old one back to 0 drops the notes that start on the very first
// tick. The player's events pass through Forward, which moves them to the tune's bank.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "tune.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "midi_file.h"
#include "ports/regular_file.h"

namespace {
constexpr double kStopReleaseS = 0.3;   // let stopped notes fade instead of clicking off
constexpr double kEndReleaseS = 1.5;    // the held chord at the end of a tune rings out
constexpr int kChannelsPerBank = 16;
}  // namespace

std::unique_ptr<Tune> Tune::Open(const std::string& path, int sampleRate, std::string* problem) {
    if (problem) problem->clear();
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return nullptr;
    std::string midi = std::move(*bytes);
    const auto ms = MidiDurationMsOfBytes(midi);
    if (!ms) {
        if (problem) *problem = midi.empty() ? "an empty file" : "not a MIDI file, or one that plays longer than a day";
        return nullptr;
    }
    return std::unique_ptr<Tune>(new Tune(std::move(midi), std::llround(*ms), sampleRate));
}

Tune::Tune(std::string midi, std::int64_t lengthMs, int sampleRate)
    : midi_(std::move(midi)), lengthMs_(lengthMs), sampleRate_(sampleRate) {}

Tune::~Tune() { DropPlayer(); }

int Tune::Forward(void* self, fluid_midi_event_t* event) {
    const Tune& tune = *static_cast<const Tune*>(self);
    const int channel = fluid_midi_event_get_channel(event);
    fluid_midi_event_set_channel(event, channel + tune.bank_ * kChannelsPerBank);
    const int result = fluid_synth_handle_midi_event(tune.synth_, event);
    fluid_midi_event_set_channel(event, channel);  // the event stays the file's
    return result;
}

bool Tune::StartPlayer(Synthesiser& synth) {
    // A fresh start sounds nothing of what rang before on its bank.
    synth.Reset(bank_);
    synth_ = synth.Get();
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr || fluid_player_set_playback_callback(player_, &Tune::Forward, this) != FLUID_OK ||
        fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK) {
        DropPlayer();
        return false;
    }
    return true;
}

void Tune::DropPlayer() {
    if (player_ == nullptr) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void Tune::PlayFromStart(Synthesiser* synth, int bank) {
    DropPlayer();
    bank_ = bank;
    if (synth != nullptr && !StartPlayer(*synth)) {
        state_ = State::Idle;
        return;
    }
    state_ = State::Playing;
    playedFrames_ = 0;
    tailFrames_ = 0;
}

void Tune::Attach(Synthesiser& synth) {
    if (state_ == State::Playing && player_ == nullptr && !StartPlayer(synth)) state_ = State::Idle;
}

void Tune::Stop(Synthesiser* synth) {
    if (state_ != State::Playing) return;
    DropPlayer();
    if (synth != nullptr) synth->Release(bank_);
    state_ = State::Stopped;
    tailFrames_ = static_cast<std::int64_t>(kStopReleaseS * sampleRate_);
}

std::int64_t Tune::PositionMs() const {
    return std::min(playedFrames_ * 1000 / sampleRate_, lengthMs_);
}

bool Tune::Advance(int frames) {
    if (state_ != State::Playing) {
        if (tailFrames_ <= 0) return false;
        tailFrames_ -= frames;
        return tailFrames_ <= 0;
    }
    playedFrames_ += frames;
    if (playedFrames_ * 1000 / sampleRate_ < lengthMs_) return false;
    // At its end a tune stays at its end until it is played again.
    DropPlayer();
    state_ = State::Ended;
    tailFrames_ = static_cast<std::int64_t>(kEndReleaseS * sampleRate_);
    return false;
}
#endif
