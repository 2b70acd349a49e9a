// SPDX-License-Identifier: MIT
// Reads a standard MIDI file into what the tune checks look at: the header and the notes
// and program changes per channel. (The playing time is the audio layer's to read.)
#pragma once
#include <array>
#include <optional>
#include <string>

struct SmfSummary {
    int format = 0;
    int tracks = 0;
    std::array<int, 16> noteOns{};    // note-on events with a velocity, per channel
    std::array<int, 16> programs{};   // program changes per channel
    std::array<int, 16> openNotes{};  // notes still sounding at the end of the file
    int maxVelocity = 0;
};

// nullopt when the bytes are not a well-formed MIDI file.
std::optional<SmfSummary> ReadSmf(const std::string& bytes);
