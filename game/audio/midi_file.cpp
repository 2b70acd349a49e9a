// SPDX-License-Identifier: MIT
// A small reader of standard MIDI files: chunks, events with running status, tempo
// changes and the end of every track. It keeps nothing but the timing and the programs named.
#include "midi_file.h"

#include "ports/regular_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

// The tempo in effect from tick 0 until the first tempo event; a file with no tempo event plays at
// this rate throughout.
constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds a quarter note, 120 beats a minute

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }
    // Reads `count` bytes as one big-endian number, for example 00 00 00 06 gives 6; nothing is
    // consumed when fewer bytes are left.
    std::optional<std::uint32_t> Fixed(int count) {
        if (Left() < static_cast<std::size_t>(count)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | Byte(pos_++);
        return value;
    }
    // Variable-length quantity: seven bits a byte, at most four bytes.
    std::optional<std::uint32_t> Vlq() {
        // The high bit of each byte means another byte follows. For example, 81 00 gives (1 << 7)
        // | 0 = 128. A fourth byte that still has its high bit set fails rather than reading on.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd()) return std::nullopt;
            const std::uint8_t b = Byte(pos_++);
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return value;
        }
        return std::nullopt;
    }
    bool Skip(std::size_t count) {
        if (Left() < count) return false;
        pos_ += count;
        return true;
    }
    // The caller checks Left() before this; ReadEvent and ReadTiming both do.
    std::string_view Take(std::size_t count) {
        const std::string_view part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }
    std::uint8_t Peek() const { return Byte(pos_); }

private:
    std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

struct Timing {
    // Tempo events from every track go into one map, so a later event at the same tick replaces an
    // earlier one.
    std::map<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds a quarter note
    std::uint64_t endTick = 0;
    MidiPrograms programs;
};

// Program change (0xC_) and channel pressure (0xD_) carry one data byte, and every other channel
// status carries two; 0x90, for example, gives 2.
int ChannelDataBytes(std::uint8_t status) {
    const int kind = status >> 4;
    return (kind == 0xC || kind == 0xD) ? 1 : 2;
}

// One event after its delta time; false when the track is broken.
bool ReadEvent(ByteReader& track, std::uint8_t& running, std::uint64_t tick, Timing& timing) {
    if (track.AtEnd()) return false;
    std::uint8_t status = track.Peek();
    // A status byte is consumed. Otherwise the byte is the first data byte of a repeated status
    // and is left in place to be read as data.
    if (status & 0x80) {
        track.Skip(1);
    } else {
        if (running == 0) return false;  // data byte with no status to run on
        status = running;
    }
    if (status == 0xFF) {
        const auto type = track.Fixed(1);
        const auto length = track.Vlq();
        if (!type || !length || track.Left() < *length) return false;
        const std::string_view data = track.Take(*length);
        if (*type == 0x51 && data.size() == 3) {
            const auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[i])); };
            // For example, the bytes 07 A1 20 give 500000 microseconds a quarter note.
            timing.tempos[tick] = (b(0) << 16) | (b(1) << 8) | b(2);
        }
        return true;
    }
    if (status == 0xF0 || status == 0xF7) {
        const auto length = track.Vlq();
        return length && track.Skip(*length);
    }
    // Only channel statuses reach this point and set the running status. A meta or
    // system-exclusive event leaves the running status unchanged, and other system statuses end
    // the track as broken.
    if (status < 0x80 || status > 0xEF) return false;
    running = status;
    // The program number is the data byte that Skip then passes over, so it is peeked at before
    // the skip.
    if ((status >> 4) == 0xC && !track.AtEnd()) timing.programs.set(track.Peek() & 0x7F);
    return track.Skip(static_cast<std::size_t>(ChannelDataBytes(status)));
}

// Ticks count from 0 in each track. The file's end is the latest last tick among all its tracks.
bool ReadTrack(std::string_view data, Timing& timing) {
    ByteReader track(data);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!track.AtEnd()) {
        const auto delta = track.Vlq();
        if (!delta) return false;
        tick += *delta;
        if (!ReadEvent(track, running, tick, timing)) return false;
    }
    timing.endTick = std::max(timing.endTick, tick);
    return true;
}

double TicksToMs(const Timing& timing, std::uint16_t division) {
    // A set top bit means the high byte holds minus the frames a second. For example, 0xE728 gives
    // 25 frames of 40 ticks, 1000 ticks a second, and 29 is taken as 29.97.
    if (division & 0x8000) {
        // Time code division: frames a second and ticks a frame; tempo does not apply.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const double framesPerSecond = fps == 29 ? 29.97 : fps;
        return static_cast<double>(timing.endTick) * 1000.0 / (framesPerSecond * (division & 0xFF));
    }
    double ms = 0;
    std::uint64_t at = 0;
    std::uint32_t tempo = kDefaultTempo;
    // Sums the time of each stretch at the tempo before it. For example, at 480 ticks a quarter
    // with endTick 960 and tempo 250000 from tick 480: 500 ms plus 250 ms gives 750 ms. Tempos at
    // or after the end do not count.
    for (const auto& [tick, next] : timing.tempos) {
        if (tick >= timing.endTick) break;
        ms += static_cast<double>(tick - at) * tempo / 1000.0 / division;
        at = tick;
        tempo = next;
    }
    return ms + static_cast<double>(timing.endTick - at) * tempo / 1000.0 / division;
}

std::optional<Timing> ReadTiming(std::string_view bytes, std::uint16_t& division) {
    ByteReader file(bytes);
    const auto id = file.Fixed(4);
    const auto headerLength = file.Fixed(4);
    if (!id || *id != 0x4D546864 || !headerLength || *headerLength < 6) return std::nullopt;  // "MThd"
    const auto format = file.Fixed(2);
    const auto tracks = file.Fixed(2);
    const auto divisionField = file.Fixed(2);
    // Rejecting a zero tick count, or zero ticks a frame, keeps TicksToMs from dividing by zero. A
    // longer header is skipped past its first six bytes.
    if (!format || *format > 2 || !tracks || *tracks == 0 || !divisionField || (*divisionField & 0x7FFF) == 0 ||
        ((*divisionField & 0x8000) && (*divisionField & 0xFF) == 0) || !file.Skip(*headerLength - 6))
        return std::nullopt;
    division = static_cast<std::uint16_t>(*divisionField);
    Timing timing;
    std::uint32_t found = 0;
    // The header's track count decides how many track chunks are read. Running out of chunks first
    // fails, and bytes after the last track are not read.
    while (found < *tracks) {
        const auto chunk = file.Fixed(4);
        const auto length = file.Fixed(4);
        if (!chunk || !length || file.Left() < *length) return std::nullopt;
        const std::string_view data = file.Take(*length);
        if (*chunk != 0x4D54726B) continue;  // not "MTrk": chunks of other kinds are skipped
        if (!ReadTrack(data, timing)) return std::nullopt;
        ++found;
    }
    return timing;
}
}  // namespace

std::optional<double> MidiDurationMsOfBytes(std::string_view bytes) {
    std::uint16_t division = 0;
    const std::optional<Timing> timing = ReadTiming(bytes, division);
    if (!timing) return std::nullopt;
    const double ms = TicksToMs(*timing, division);
    // A result that is not finite, is negative, or is longer than kLongestTuneMs is treated as
    // unreadable.
    if (!std::isfinite(ms) || ms < 0 || ms > kLongestTuneMs) return std::nullopt;
    return ms;
}

std::optional<MidiPrograms> MidiProgramsOfBytes(std::string_view bytes) {
    // The division is read only so that ReadTiming can check the header; programs do not depend on
    // it.
    std::uint16_t division = 0;
    const std::optional<Timing> timing = ReadTiming(bytes, division);
    if (!timing) return std::nullopt;
    return timing->programs;
}

std::optional<double> MidiDurationMs(const std::string& path) {
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    return MidiDurationMsOfBytes(*bytes);
}
