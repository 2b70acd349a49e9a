// SPDX-License-Identifier: MIT
// One opened tune: a MIDI file played on one bank of the shared synthesiser's channels, so
// that a tune reaching its end or being restarted never disturbs the sound of another.
// Its position counts the frames it has played, with or without a synthesiser.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "synthesiser.h"

class Tune {
public:
    // nullptr when the file is missing or not MIDI; for a file that was read but cannot be
    // played, `problem` says why (it stays empty when the file could not be read).
    static std::unique_ptr<Tune> Open(const std::string& path, int sampleRate, std::string* problem = nullptr);
    ~Tune();
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;

    // Plays from the start on `bank`; silently (the position still moving) while `synth` is null.
    void PlayFromStart(Synthesiser* synth, int bank);
    void Stop(Synthesiser* synth);  // holds the position; the notes are let go
    // The synthesiser has come: a tune that is playing starts to sound.
    void Attach(Synthesiser& synth);
    std::int64_t LengthMs() const { return lengthMs_; }
    std::int64_t PositionMs() const;
    bool Playing() const { return state_ == State::Playing; }
    bool Sounding() const { return Playing() || tailFrames_ > 0; }
    int Bank() const { return bank_; }
    // The synthesiser has rendered `frames` more frames. True when the tune's release has just
    // run out, so that its bank may be silenced.
    bool Advance(int frames);

private:
    enum class State { Idle, Playing, Stopped, Ended };
    Tune(std::string midi, std::int64_t lengthMs, int sampleRate);
    bool StartPlayer(Synthesiser& synth);
    void DropPlayer();
    static int Forward(void* self, fluid_midi_event_t* event);

    std::string midi_;  // the file's bytes: every restart builds a fresh player from them
    std::int64_t lengthMs_;
    int sampleRate_;
    fluid_synth_t* synth_ = nullptr;  // the synthesiser the player sends to
    fluid_player_t* player_ = nullptr;
    int bank_ = 0;
    State state_ = State::Idle;
    std::int64_t playedFrames_ = 0;
    std::int64_t tailFrames_ = 0;  // frames still rendered after a stop or the end, for the release
};
