// SPDX-License-Identifier: MIT
// A small sequencer for writing the game's tunes as standard MIDI files: tracks of notes on
// a bar-and-beat grid, a single tempo, and an end mark exactly on the last bar line so
// that a tune played again from the start joins up with itself.
#pragma once
#include <QByteArray>
#include <string>
#include <vector>

class MidiSong {
public:
    static constexpr int kDivision = 480;  // ticks per quarter note
    static constexpr int kDrums = 9;       // channel 10 as the file counts it

    MidiSong(const char* title, int bpm);
    // A new track on `channel` with a General MIDI program and a channel volume.
    int AddTrack(const char* name, int channel, int program, int volume);
    // Times are in eighth notes from the start of the tune.
    void Note(int track, int startEighths, int lengthEighths, int key, int velocity);
    // A line of notes such as "E5:2 r:1 G#4:3" (name and octave, then eighths), from `bar`.
    // Returns the number of eighths it fills. `transpose` shifts every note by semitones.
    int Line(int track, int bar, const std::string& text, int velocity, int transpose = 0);
    void SetBars(int bars) { bars_ = bars; }
    int Bars() const { return bars_; }
    double Seconds() const;
    QByteArray Smf() const;

private:
    struct Event {
        int tick;
        int order;  // note-offs before note-ons at the same tick
        std::vector<unsigned char> bytes;
    };
    struct Track {
        std::string name;
        int channel;
        std::vector<Event> events;
    };
    QByteArray TrackChunk(const Track& track, bool first) const;
    std::string title_;
    int bpm_;
    int bars_ = 0;
    std::vector<Track> tracks_;
};

// MIDI key of a note name with octave ("C4" is 60, "G#5" is 80, "Bb3" is 58).
int KeyOf(const std::string& name);
