// SPDX-License-Identifier: MIT
// The four tunes: title, game (a loop in 8-bar phrases), name entry and game over. Each
// has a melody, a bass line, drums on channel 10 and a chord pad, with moderate
// velocities so that the mix stays clear of clipping.
#include <QDir>
#include <QFile>
#include <vector>

#include "midi_song.h"
#include "sounds.h"

namespace {
// GM drum keys.
enum Drum {
    Kick = 36,
    Snare = 38,
    Clap = 39,
    HatClosed = 42,
    HatOpen = 46,
    Crash = 49,
    Ride = 51,
    TomLow = 45,
    TomMid = 47,
    TomHigh = 50
};

struct Chord {
    int root;  // MIDI key of the root in octave 2 (bass register)
    bool minor;
};

Chord ChordOf(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    return {KeyOf(name.substr(0, minor ? name.size() - 1 : name.size()) + "2"), minor};
}

// A driving bass in eighths: root, root, octave, root, fifth, root, octave, fifth.
void BassDrive(MidiSong& s, int t, int bar, const Chord& c, int vel) {
    const int steps[] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int i = 0; i < 8; ++i) s.Note(t, bar * 8 + i, 1, c.root + steps[i], vel - (i % 2) * 12);
}

// A walking bass in quarters for the calmer tunes.
void BassWalk(MidiSong& s, int t, int bar, const Chord& c, int vel) {
    const int steps[] = {0, 7, 12, c.minor ? 3 : 4};
    for (int i = 0; i < 4; ++i) s.Note(t, bar * 8 + i * 2, 2, c.root + 12 + steps[i], vel);
}

// A held triad in the octave below the melody, so the two never sit on each other.
void Pad(MidiSong& s, int t, int bar, const Chord& c, int vel, int bars = 1) {
    const int third = c.minor ? 3 : 4;
    for (int step : {0, third, 7}) s.Note(t, bar * 8, 8 * bars, c.root + 24 + step, vel);
}

// Power chords on the off-beats, for the game tune's louder phrases.
void Stabs(MidiSong& s, int t, int bar, const Chord& c, int vel) {
    for (int i : {1, 3, 5, 7})
        for (int step : {0, 7, 12}) s.Note(t, bar * 8 + i, 1, c.root + 24 + step, vel);
}

void RockBeat(MidiSong& s, int t, int bar, bool fill) {
    for (int i = 0; i < 8; ++i) s.Note(t, bar * 8 + i, 1, i == 7 ? HatOpen : HatClosed, i % 2 ? 58 : 72);
    for (int i : {0, 3, 4}) s.Note(t, bar * 8 + i, 1, Kick, 96);
    for (int i : {2, 6}) s.Note(t, bar * 8 + i, 1, Snare, 88);
    if (fill)  // the last bar of a phrase rolls down the toms into the next one
        for (int i = 0; i < 4; ++i) s.Note(t, bar * 8 + 4 + i, 1, TomHigh - i * 2, 84);
}

void SoftBeat(MidiSong& s, int t, int bar) {
    for (int i = 0; i < 4; ++i) s.Note(t, bar * 8 + i * 2, 2, Ride, 56);
    s.Note(t, bar * 8, 2, Kick, 72);
    s.Note(t, bar * 8 + 5, 1, Kick, 56);
    for (int i : {2, 6}) s.Note(t, bar * 8 + i, 1, Clap, 50);
}

void Lines(MidiSong& s, int t, int bar, const std::vector<std::string>& bars, int vel, int transpose = 0) {
    for (std::size_t i = 0; i < bars.size(); ++i) s.Line(t, bar + static_cast<int>(i), bars[i], vel, transpose);
}

MidiSong TitleTune() {
    MidiSong s("Emberquiver title", 132);
    const int lead = s.AddTrack("Lead", 0, 80, 96), bass = s.AddTrack("Bass", 1, 33, 100);
    const int pad = s.AddTrack("Pad", 2, 89, 72), drums = s.AddTrack("Drums", MidiSong::kDrums, 0, 100);
    const std::vector<std::string> chords = {"Am", "F", "C",  "G",  "Am", "F", "G", "Am",  // intro + A
                                             "Am", "F", "C",  "G",  "Am", "F", "G", "Am",
                                             "F",  "G", "Em", "Am", "F",  "G", "E", "E",  // B
                                             "Am", "F", "G",  "Am"};                      // outro
    // The hook: heard at once in the intro, then as the tune's first phrase.
    const std::vector<std::string> hook = {"E5:2 A5:2 G5:1 E5:1 D5:1 E5:1", "C5:2 A4:2 r:1 C5:1 D5:1 E5:1",
                                           "G5:3 E5:1 G5:2 C6:2", "B5:2 A5:1 G5:1 D5:4"};
    const std::vector<std::string> answer = {"E5:2 A5:2 G5:1 E5:1 D5:1 E5:1", "C5:2 A4:2 r:1 A4:1 C5:1 D5:1",
                                             "E5:2 D5:2 B4:2 G4:2", "A4:6 r:2"};
    const std::vector<std::string> bridge = {"A5:3 G5:1 F5:2 E5:2",  "D5:3 E5:1 F5:2 G5:2", "E5:3 D5:1 B4:2 G4:2",
                                             "A4:2 C5:2 E5:2 A5:2",  "C6:3 B5:1 A5:2 F5:2", "B5:3 A5:1 G5:2 D5:2",
                                             "E5:2 G#5:2 B5:2 E6:2", "D6:2 B5:2 G#5:2 E5:2"};
    Lines(s, lead, 0, hook, 84);
    Lines(s, lead, 4, answer, 84);
    Lines(s, lead, 8, hook, 92);
    Lines(s, lead, 12, answer, 92);
    Lines(s, lead, 16, bridge, 92);
    Lines(s, lead, 24, {hook[0], hook[1], "B4:2 D5:2 G5:2 B5:2", "A5:8"}, 92);
    for (int bar = 0; bar < 28; ++bar) {
        const Chord c = ChordOf(chords[bar]);
        Pad(s, pad, bar, c, 52);
        if (bar < 27) BassDrive(s, bass, bar, c, 88);
        if (bar < 2) {  // the first two bars: hats and kick only, so the tune builds up
            for (int e = 0; e < 8; ++e)
                s.Note(drums, bar * 8 + e, 1, e % 4 == 0 ? Kick : HatClosed, e % 4 == 0 ? 84 : 60);
        } else if (bar < 27) {
            RockBeat(s, drums, bar, bar % 8 == 7);
        }
        if (bar % 8 == 0) s.Note(drums, bar * 8, 2, Crash, 84);
    }
    s.Note(bass, 27 * 8, 8, ChordOf("Am").root, 88);  // the last bar rings out on the tonic
    s.Note(drums, 27 * 8, 8, Crash, 90);
    s.Note(drums, 27 * 8, 1, Kick, 100);
    s.SetBars(28);
    return s;
}

MidiSong GameTune() {
    MidiSong s("Emberquiver game", 150);
    const int lead = s.AddTrack("Lead", 0, 81, 90), guitar = s.AddTrack("Guitar", 3, 30, 70);
    const int bass = s.AddTrack("Bass", 1, 38, 100), pad = s.AddTrack("Strings", 2, 48, 64);
    const int drums = s.AddTrack("Drums", MidiSong::kDrums, 0, 100);
    const std::vector<std::string> a = {"Em", "C", "D", "B", "Em", "C", "D", "B"};
    const std::vector<std::string> b = {"Am", "C", "Em", "D", "Am", "C", "B", "B"};
    const std::vector<std::string> tune = {"E5:1 E5:1 B4:1 E5:1 G5:2 F#5:1 E5:1",
                                           "G5:1 E5:1 C5:1 E5:1 G5:2 A5:2",
                                           "F#5:1 D5:1 A4:1 D5:1 F#5:2 A5:1 F#5:1",
                                           "D#5:2 F#5:2 B5:2 A5:1 F#5:1",
                                           "E5:1 E5:1 B4:1 E5:1 G5:2 B5:2",
                                           "C6:2 B5:1 A5:1 G5:2 E5:2",
                                           "F#5:2 A5:2 D6:2 C6:1 A5:1",
                                           "B5:4 D#5:2 F#5:2"};
    const std::vector<std::string> climb = {"A5:3 C6:1 B5:2 A5:2",           "G5:3 E5:1 G5:2 C6:2",
                                            "B5:3 G5:1 E5:2 B4:2",           "A5:2 F#5:2 D5:2 F#5:2",
                                            "A5:1 B5:1 C6:2 B5:1 A5:1 G5:2", "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2",
                                            "D#5:2 F#5:2 A5:2 B5:2",         "B5:4 A5:2 F#5:2"};
    // Phrases: A, A with guitar, B, A with guitar, then a breakdown whose last bar climbs
    // back to the E that opens the tune, so the restart is heard as the next phrase.
    const std::vector<std::string> breakdown = {"r:8",  "r:8",  "r:8",       "r:8",
                                                "B5:8", "C6:8", "D6:4 A5:4", "B5:2 A5:2 F#5:2 D#5:2"};
    const std::vector<const std::vector<std::string>*> melody = {&tune, &tune, &climb, &tune, &breakdown};
    const std::vector<const std::vector<std::string>*> harmony = {&a, &a, &b, &a, &a};
    for (int phrase = 0; phrase < 5; ++phrase) {
        Lines(s, lead, phrase * 8, *melody[phrase], phrase == 0 ? 82 : 88);
        for (int i = 0; i < 8; ++i) {
            const int bar = phrase * 8 + i;
            const Chord c = ChordOf((*harmony[phrase])[i]);
            BassDrive(s, bass, bar, c, 90);
            Pad(s, pad, bar, c, 46);
            if (phrase == 1 || (phrase == 4 && i >= 4)) Stabs(s, guitar, bar, c, 62);
            if (phrase == 4 && i < 4) {  // breakdown: kick and hats only
                for (int e = 0; e < 8; ++e) s.Note(drums, bar * 8 + e, 1, e % 2 ? HatClosed : Kick, e % 2 ? 60 : 90);
            } else {
                RockBeat(s, drums, bar, i == 7);
            }
        }
        s.Note(drums, phrase * 8 * 8, 2, Crash, 80);
    }
    // The tune's third time round: the guitar doubles the melody an octave down instead of
    // striking chords, so the repeat sounds new.
    Lines(s, guitar, 24, tune, 70, -12);
    s.SetBars(40);
    return s;
}

MidiSong ScoreTune() {
    MidiSong s("Emberquiver name entry", 96);
    const int lead = s.AddTrack("Horn", 0, 60, 96), bass = s.AddTrack("Bass", 1, 32, 96);
    const int pad = s.AddTrack("Strings", 2, 48, 76), drums = s.AddTrack("Drums", MidiSong::kDrums, 0, 90);
    const std::vector<std::string> chords = {"C", "G", "Am", "F", "C", "F", "G", "G", "Am", "F", "G", "C"};
    Lines(s, lead, 0,
          {"E5:4 G5:2 E5:2", "D5:6 B4:2", "C5:4 E5:2 A5:2", "A5:4 G5:2 F5:2", "E5:4 G5:2 C6:2", "C6:4 A5:2 F5:2",
           "G5:6 F5:1 E5:1", "D5:8", "E5:4 A5:2 C6:2", "C6:3 B5:1 A5:2 F5:2", "G5:2 B5:2 D6:2 B5:2", "C6:8"},
          86);
    for (int bar = 0; bar < 12; ++bar) {
        const Chord c = ChordOf(chords[bar]);
        Pad(s, pad, bar, c, 54);
        if (bar < 11) BassWalk(s, bass, bar, c, 84);
        if (bar < 11) SoftBeat(s, drums, bar);
    }
    s.Note(bass, 11 * 8, 8, ChordOf("C").root + 12, 84);
    s.Note(drums, 11 * 8, 8, Crash, 70);
    s.Note(drums, 11 * 8, 2, Kick, 80);
    s.SetBars(12);
    return s;
}

MidiSong GameOverTune() {
    MidiSong s("Emberquiver game over", 84);
    const int lead = s.AddTrack("Trumpet", 0, 59, 96), bass = s.AddTrack("Bass", 1, 33, 96);
    const int pad = s.AddTrack("Strings", 2, 48, 80), drums = s.AddTrack("Drums", MidiSong::kDrums, 0, 90);
    const std::vector<std::string> chords = {"Am", "F", "E", "Am"};
    Lines(s, lead, 0, {"E5:2 D5:2 C5:2 B4:2", "A4:2 G4:2 F4:2 E4:2", "D5:2 C5:2 B4:2 G#4:2", "A4:8"}, 88);
    for (int bar = 0; bar < 3; ++bar) {
        const Chord c = ChordOf(chords[bar]);
        Pad(s, pad, bar, c, 56);
        BassWalk(s, bass, bar, c, 82);
        s.Note(drums, bar * 8, 2, Kick, 80);
        s.Note(drums, bar * 8 + 4, 2, Snare, 64);
    }
    for (int i = 0; i < 4; ++i) s.Note(drums, 2 * 8 + 4 + i, 1, TomHigh - i * 2, 76);  // falling toms
    const Chord last = ChordOf("Am");                                                  // the held chord at the end
    Pad(s, pad, 3, last, 64);
    s.Note(pad, 3 * 8, 8, last.root + 12, 60);
    s.Note(bass, 3 * 8, 8, last.root, 86);
    s.Note(drums, 3 * 8, 8, Crash, 76);
    s.Note(drums, 3 * 8, 2, Kick, 90);
    s.SetBars(4);
    return s;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

bool WriteTunes(const QString& folder) {
    QDir().mkpath(folder);
    bool ok = Write(folder + "/Title.xfm", TitleTune().Smf());
    ok = Write(folder + "/Game.xfm", GameTune().Smf()) && ok;
    ok = Write(folder + "/Score.xfm", ScoreTune().Smf()) && ok;
    return Write(folder + "/GameOver.xfm", GameOverTune().Smf()) && ok;
}

std::vector<std::pair<const char*, double>> TuneLengths() {
    return {{"Title", TitleTune().Seconds()},
            {"Game", GameTune().Seconds()},
            {"Score", ScoreTune().Seconds()},
            {"GameOver", GameOverTune().Seconds()}};
}
