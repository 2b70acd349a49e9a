// SPDX-License-Identifier: MIT
// A strict little MIDI file reader for the tune checks: any truncated chunk, unknown status
// byte or missing end-of-track mark makes the whole file fail.
#include "smf_reader.h"

#include <algorithm>
#include <vector>

namespace {
// Reads within [at, end); a read past end yields 0 and clears ok instead of stopping, so callers
// check ok after a run of reads.
struct Cursor {
    const std::string& bytes;
    std::size_t at;
    std::size_t end;
    bool ok = true;

    int Byte() {
        if (at >= end) return ok = false, 0;
        return static_cast<unsigned char>(bytes[at++]);
    }
    std::uint32_t Big(int size) {
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i) v = (v << 8) | static_cast<std::uint32_t>(Byte());
        return v;
    }
    // Seven bits per byte, a set top bit meaning more follow: 0x81 0x00 reads 128. A fourth byte
    // still marked to continue clears ok.
    std::uint32_t VarLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int b = Byte();
            v = (v << 7) | static_cast<std::uint32_t>(b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        return ok = false, v;
    }
};

bool ReadEvent(Cursor& c, int& running, SmfSummary& s, bool& ended) {
    int status = c.Byte();
    // A data byte where a status should be reuses the last channel status; the cursor steps back
    // so that byte is read as the first data byte. Before any channel status in the track, this
    // fails.
    if (status < 0x80) {
        if (running < 0x80) return false;
        --c.at, status = running;
    }
    // Meta events are skipped by their length; only type 0x2F, end of track, is noted.
    if (status == 0xFF) {
        const int type = c.Byte();
        const std::uint32_t length = c.VarLen();
        if (type == 0x2F) ended = true;
        c.at += length;
        return c.at <= c.end;
    }
    if (status == 0xF0 || status == 0xF7) return c.at += c.VarLen(), c.at <= c.end;
    if (status > 0xF0) return false;
    running = status;
    const int kind = status & 0xF0, channel = status & 0x0F;
    // Program change and channel pressure carry one data byte, the others two.
    const int a = c.Byte(), b = (kind == 0xC0 || kind == 0xD0) ? 0 : c.Byte();
    if (kind == 0x90 && b > 0) ++s.noteOns[channel], ++s.openNotes[channel], s.maxVelocity = std::max(s.maxVelocity, b);
    // A note-on of velocity 0 closes a note like a note-off.
    if (kind == 0x80 || (kind == 0x90 && b == 0)) --s.openNotes[channel];
    if (kind == 0xC0) ++s.programs[channel];
    return (a | b) < 0x80;
}

bool ReadTrack(Cursor& c, SmfSummary& s) {
    int running = 0;
    bool ended = false;
    while (c.ok && !ended && c.at < c.end) {
        c.VarLen();  // the delta time: only the order of events matters here
        if (!ReadEvent(c, running, s, ended)) return false;
    }
    // A track without the end mark, or with bytes after it, fails.
    return c.ok && ended && c.at == c.end;
}

}  // namespace

std::optional<SmfSummary> ReadSmf(const std::string& bytes) {
    Cursor head{bytes, 0, bytes.size()};
    if (bytes.compare(0, 4, "MThd") != 0 || (head.at = 4, head.Big(4)) != 6) return std::nullopt;
    SmfSummary s;
    s.format = static_cast<int>(head.Big(2));
    const int declared = static_cast<int>(head.Big(2)), division = static_cast<int>(head.Big(2));
    // A division with the top bit set is SMPTE timing and is refused, as is zero.
    if (!head.ok || division <= 0 || division & 0x8000) return std::nullopt;
    for (std::size_t at = head.at; at < bytes.size();) {
        // The chunk length is read at at+4 against the whole file, then the track's end is set
        // from it.
        Cursor c{bytes, at + 8, bytes.size()};
        if (bytes.compare(at, 4, "MTrk") != 0) return std::nullopt;
        c.at = at + 4;
        c.end = at + 8 + c.Big(4);
        if (c.end > bytes.size()) return std::nullopt;
        if (!ReadTrack(c, s)) return std::nullopt;
        ++s.tracks, at = c.end;
    }
    if (s.tracks != declared) return std::nullopt;
    return s;
}
