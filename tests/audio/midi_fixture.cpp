// SPDX-License-Identifier: MIT
// Builders of the in-memory MIDI and WAV files of the audio tests.
#include "midi_fixture.h"

#include <cmath>

namespace fixture {

std::string Vlq(std::uint32_t value) {
    // The low seven bits go last; each higher group is put in front with its top bit set. 480
    // (0x1E0) gives 0x83 0x60; 0 gives the single byte 0x00.
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

namespace {
// Writes the lowest `count` bytes of `value`, most significant first; higher bits are dropped.
std::string Be(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = count - 1; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
}  // namespace

std::string Track(const std::string& events, std::uint32_t endDelta) {
    // The end-of-track meta event comes after `endDelta` ticks of rest, which count toward the
    // track's length; the chunk length counts the body only.
    const std::string body = events + Vlq(endDelta) + std::string("\xFF\x2F\x00", 3);
    return "MTrk" + Be(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string Smf(int format, std::uint16_t division, const std::vector<std::string>& tracks) {
    // The track count comes from the vector's size and the division is written as given, so
    // time-code divisions pass through unchanged.
    std::string file = "MThd" + Be(6, 4) + Be(static_cast<std::uint32_t>(format), 2) +
                       Be(static_cast<std::uint32_t>(tracks.size()), 2) + Be(division, 2);
    for (const std::string& track : tracks) file += track;
    return file;
}

// Only three bytes are written, so a tempo above 0xFFFFFF loses its top byte.
std::string Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
    return Vlq(delta) + std::string("\xFF\x51\x03", 3) + Be(microsecondsPerQuarter, 3);
}

std::string Note(std::uint32_t delta, int key, std::uint32_t ticks) {
    // Note-on at velocity 100, then note-off after `ticks`; the next event's delta counts from the
    // note-off, so notes built with delta 0 play back to back.
    return Vlq(delta) + std::string{'\x90', static_cast<char>(key), '\x64'} + Vlq(ticks) +
           std::string{'\x80', static_cast<char>(key), '\x40'};
}

std::string NotesFor(int ms) {
    // 480 ticks a quarter at 120 beats a minute: one tick is 500/480 ms. A quarter note
    // every beat keeps the tune sounding to its end.
    std::string events = Vlq(0) + std::string("\xC0\x00", 2);
    // Integer ticks: 1000 ms gives 960 ticks, two quarters; 1250 ms gives 1200 ticks, two quarters
    // and a rest of 240.
    const auto ticks = static_cast<std::uint32_t>(ms * 480 / 500);
    // The keys climb by a semitone from 60 and go round every twelve notes.
    for (std::uint32_t at = 0; at + 480 <= ticks; at += 480) events += Note(0, 60 + (at / 480) % 12, 480);
    // The ticks left over after the last whole quarter become the rest before end of track.
    const std::uint32_t rest = ticks % 480;
    return Smf(0, 480, {Track(events, rest)});
}

namespace {
std::string Le(std::uint32_t value, int count) {
    std::string bytes;
    // Lowest byte first, as RIFF chunks store their numbers.
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
}  // namespace

std::string Wav(int rate, int bits, int channels, int ms, double level) {
    std::string data;
    // Whole frames only: 22050 Hz for 300 ms gives 6615.
    const int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i) {
        const double value = level * std::sin(2 * M_PI * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c)
            data += bits == 8 ? Le(static_cast<std::uint32_t>(std::lround(128 + 127 * value)), 1)
                              : Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(
                                       std::llround(static_cast<double>((1LL << (bits - 1)) - 1) * value))),
                                   bits / 8);
    }
    // The block is the bytes of one frame, e.g. 4 for 16-bit stereo; it lands at bytes 32 and 33
    // of the file.
    const int block = channels * bits / 8;
    const std::string format = Le(1, 2) + Le(static_cast<std::uint32_t>(channels), 2) +
                               Le(static_cast<std::uint32_t>(rate), 4) + Le(static_cast<std::uint32_t>(rate * block), 4) +
                               Le(static_cast<std::uint32_t>(block), 2) + Le(static_cast<std::uint32_t>(bits), 2);
    // A 16-byte PCM fmt chunk (format tag 1); the data size is the data's true size, and with no
    // data it is the file's last four bytes.
    const std::string body = "WAVEfmt " + Le(16, 4) + format + "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
    // The RIFF size is the file's length less its first eight bytes.
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

}  // namespace fixture
