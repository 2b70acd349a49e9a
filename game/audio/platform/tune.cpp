// A tune on its own FluidSynth synthesiser. The player runs on the synthesiser's sample
// clock, so time moves exactly as far as the audio that was rendered, device or not.
// A restart builds a new player: seeking the old one back to 0 drops the notes that
// start on the very first tick.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "tune.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "midi_file.h"
#include "ports/regular_file.h"

namespace {
constexpr double kSynthGain = 0.6;      // FluidSynth's 0.2 is faint next to the effects
constexpr double kStopReleaseS = 0.3;   // let stopped notes fade instead of clicking off
constexpr double kEndReleaseS = 1.5;    // the held chord at the end of a tune rings out
}  // namespace

std::unique_ptr<Tune> Tune::Open(const std::string& path, const std::string& soundfont, int sampleRate) {
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return nullptr;
    std::string midi = std::move(*bytes);
    const auto ms = MidiDurationMsOfBytes(midi);
    if (!ms) return nullptr;
    std::unique_ptr<Tune> tune(new Tune(std::move(midi), std::llround(*ms), sampleRate));
    if (!tune->LoadSynth(soundfont)) return nullptr;
    return tune;
}

Tune::Tune(std::string midi, std::int64_t lengthMs, int sampleRate)
    : midi_(std::move(midi)), lengthMs_(lengthMs), sampleRate_(sampleRate) {}

bool Tune::LoadSynth(const std::string& soundfont) {
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    return synth_ != nullptr && fluid_synth_sfload(synth_, soundfont.c_str(), 1) != FLUID_FAILED;
}

Tune::~Tune() {
    DropPlayer();
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void Tune::DropPlayer() {
    if (player_ == nullptr) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void Tune::PlayFromStart() {
    DropPlayer();
    // A fresh start sounds nothing of what rang before.
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr || fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        DropPlayer();
        state_ = State::Idle;
        return;
    }
    state_ = State::Playing;
    playedFrames_ = 0;
    tailFrames_ = 0;
}

void Tune::Stop() {
    if (state_ != State::Playing) return;
    fluid_player_stop(player_);
    fluid_synth_all_notes_off(synth_, -1);
    state_ = State::Stopped;
    tailFrames_ = static_cast<std::int64_t>(kStopReleaseS * sampleRate_);
}

std::int64_t Tune::PositionMs() const {
    return std::min(playedFrames_ * 1000 / sampleRate_, lengthMs_);
}

void Tune::RenderAdd(float* out, float* scratch, int frames) {
    if (state_ != State::Playing && tailFrames_ <= 0) return;
    fluid_synth_write_float(synth_, frames, scratch, 0, 2, scratch, 1, 2);
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
    Advance(frames);
}

void Tune::Advance(int frames) {
    if (state_ != State::Playing) {
        tailFrames_ -= frames;
        if (tailFrames_ <= 0) fluid_synth_all_sounds_off(synth_, -1);
        return;
    }
    playedFrames_ += frames;
    if (playedFrames_ * 1000 / sampleRate_ < lengthMs_) return;
    // At its end a tune stays at its end until it is played again.
    fluid_player_stop(player_);
    state_ = State::Ended;
    tailFrames_ = static_cast<std::int64_t>(kEndReleaseS * sampleRate_);
}
#endif
