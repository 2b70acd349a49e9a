// SPDX-License-Identifier: MIT
// Standard MIDI file bytes (format 1) from the sequencer's tracks.
#include "midi_song.h"

#include <algorithm>
#include <sstream>

namespace {
// Writes a MIDI variable-length number: 7 bits per byte, most significant group first, with 0x80
// set on every byte except the last. For example, 200 is 1·128 + 72, which is written as 0x81
// 0x48.
void PutVarLen(QByteArray& out, std::uint32_t value) {
    // Five bytes of 7 bits hold any 32-bit value.
    unsigned char bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7) bytes[n++] = static_cast<unsigned char>((value & 0x7F) | 0x80);
    while (n > 0) out.append(static_cast<char>(bytes[--n]));
}

// Writes a big-endian number in `size` bytes; for example, 480 in 2 bytes becomes 0x01 0xE0.
void PutBig(QByteArray& out, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Builds a meta event as 0xFF, its type, the data length in a single byte, and then the data.
std::vector<unsigned char> Meta(unsigned char type, const std::string& data) {
    std::vector<unsigned char> bytes{0xFF, type, static_cast<unsigned char>(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
}  // namespace

// The key is the semitone above C plus 12 times (octave + 1). For example, "A4" gives 9 + 12·5 =
// 69. Only uppercase letters A to G index the table.
int KeyOf(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int key = kSemitone[name.at(0) - 'A'];
    std::size_t i = 1;
    // name.at throws std::out_of_range if the name has no character after the letter.
    if (name.at(i) == '#')
        ++key, ++i;
    else if (name.at(i) == 'b')
        --key, ++i;
    return key + 12 * (std::stoi(name.substr(i)) + 1);
}

MidiSong::MidiSong(const char* title, int bpm) : title_(title), bpm_(bpm) {}

// At tick 0, sets channel volume (controller 7) and centres the pan (controller 10, value 64). The
// program change is skipped on the drum channel. The returned index is the one Note and Line
// expect.
int MidiSong::AddTrack(const char* name, int channel, int program, int volume) {
    const auto ch = static_cast<unsigned char>(channel);
    Track track{name, channel, {}};
    track.events.push_back({0, 0, {static_cast<unsigned char>(0xB0 | ch), 7, static_cast<unsigned char>(volume)}});
    track.events.push_back({0, 0, {static_cast<unsigned char>(0xB0 | ch), 10, 64}});
    if (channel != kDrums)
        track.events.push_back({0, 0, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(program)}});
    tracks_.push_back(std::move(track));
    return static_cast<int>(tracks_.size()) - 1;
}

void MidiSong::Note(int track, int startEighths, int lengthEighths, int key, int velocity) {
    Track& t = tracks_.at(track);
    const auto ch = static_cast<unsigned char>(t.channel);
    // An eighth note is half a quarter, so each eighth is kDivision / 2 = 240 ticks.
    const int on = startEighths * kDivision / 2;
    // Notes stop a hair early so that repeated notes are struck again and none overlaps.
    const int off = on + std::max(lengthEighths * kDivision / 2 - 12, 30);
    // Note-ons get order 1 and note-offs get order 0. When a note ends on the tick where the next
    // one starts, the off therefore sorts first.
    t.events.push_back({on,
                        1,
                        {static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(key),
                         static_cast<unsigned char>(velocity)}});
    t.events.push_back({off, 0, {static_cast<unsigned char>(0x80 | ch), static_cast<unsigned char>(key), 0}});
}

// Each token is split into name and length at the colon. Time starts at bar·8 eighths, since a 4/4
// bar holds 8 eighths. "r" only advances time. For example, "E5:2 r:1 G#4:3" from bar 1 plays E5
// at eighth 8, G#4 at 11, and returns 6.
int MidiSong::Line(int track, int bar, const std::string& text, int velocity, int transpose) {
    std::istringstream in(text);
    std::string token;
    int at = bar * 8, filled = 0;
    while (in >> token) {
        const auto colon = token.find(':');
        const int length = std::stoi(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "r") Note(track, at, length, KeyOf(name) + transpose, velocity);
        at += length, filled += length;
    }
    return filled;
}

// Assumes 4 beats per bar, matching the 4/4 time signature written in the first chunk. For
// example, 16 bars at 120 bpm gives 32 seconds.
double MidiSong::Seconds() const { return bars_ * 4 * 60.0 / bpm_; }

QByteArray MidiSong::TrackChunk(const Track& track, bool first) const {
    // Works on a copy, so the meta events added here never accumulate in the stored track.
    std::vector<Event> events = track.events;
    events.push_back({0, -1, Meta(0x03, first ? title_ : track.name)});
    if (first) {
        // Tempo is given in microseconds per quarter note: 120 bpm gives 500000, which is written
        // as three big-endian bytes.
        const std::uint32_t usPerQuarter = 60000000u / static_cast<std::uint32_t>(bpm_);
        events.push_back({0,
                          -1,
                          {0xFF, 0x51, 3, static_cast<unsigned char>(usPerQuarter >> 16),
                           static_cast<unsigned char>(usPerQuarter >> 8), static_cast<unsigned char>(usPerQuarter)}});
        // Time signature 4/4 (denominator written as the power 2), 24 MIDI clocks per click, 8
        // thirty-seconds per quarter.
        events.push_back({0, -1, {0xFF, 0x58, 4, 4, 2, 24, 8}});
    }
    // Order -1 puts the meta events ahead of the controller, program and note events that share
    // tick 0. stable_sort keeps insertion order among fully equal keys.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    int last = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<std::uint32_t>(e.tick - last));
        body.append(reinterpret_cast<const char*>(e.bytes.data()), static_cast<int>(e.bytes.size()));
        last = e.tick;
    }
    // If SetBars was never called, end is 0 and the max below makes the end mark follow the last
    // event directly.
    const int end = bars_ * 4 * kDivision;  // the end mark stands on the last bar line
    PutVarLen(body, static_cast<std::uint32_t>(std::max(end - last, 0)));
    body.append("\xFF\x2F\x00", 3);
    QByteArray chunk("MTrk");
    // The chunk length counts only the body, not the "MTrk" tag or this length field.
    PutBig(chunk, static_cast<std::uint32_t>(body.size()), 4);
    return chunk + body;
}

QByteArray MidiSong::Smf() const {
    QByteArray out("MThd");
    // The header chunk body is always 6 bytes: format, track count and division, 2 bytes each.
    PutBig(out, 6, 4);
    PutBig(out, 1, 2);  // format 1: one track per part, the first holds the tempo
    PutBig(out, static_cast<std::uint32_t>(tracks_.size()), 2);
    PutBig(out, kDivision, 2);
    for (std::size_t i = 0; i < tracks_.size(); ++i) out += TrackChunk(tracks_[i], i == 0);
    return out;
}
