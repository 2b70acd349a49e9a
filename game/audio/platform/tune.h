// One opened tune: a MIDI file played by its own synthesiser, so that a tune reaching its
// end or being restarted never disturbs the sound of another.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <fluidsynth.h>

class Tune {
public:
    // nullptr when the file is missing or not MIDI, or the soundfont does not load.
    static std::unique_ptr<Tune> Open(const std::string& path, const std::string& soundfont, int sampleRate);
    ~Tune();
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;

    void PlayFromStart();
    void Stop();  // holds the position; the notes are let go
    std::int64_t LengthMs() const { return lengthMs_; }
    std::int64_t PositionMs() const;
    bool Playing() const { return state_ == State::Playing; }
    // Adds `frames` stereo frames of the tune to `out`, using `scratch` (as large) as room.
    void RenderAdd(float* out, float* scratch, int frames);

private:
    enum class State { Idle, Playing, Stopped, Ended };
    Tune(std::string midi, std::int64_t lengthMs, int sampleRate);
    bool LoadSynth(const std::string& soundfont);
    void DropPlayer();
    void Advance(int frames);

    std::string midi_;  // the file's bytes: every restart builds a fresh player from them
    std::int64_t lengthMs_;
    int sampleRate_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    State state_ = State::Idle;
    std::int64_t playedFrames_ = 0;
    std::int64_t tailFrames_ = 0;  // frames still rendered after a stop or the end, for the release
};
