// SPDX-License-Identifier: MIT
// Reads a standard MIDI file far enough to know how long it plays: its tempo map and the
// time of its last event. The sequencer reports this length, and asset checks use it too.
#pragma once
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

// A tune of the game plays for a minute or two; one that would play longer than a day is
// not one of ours, and its length would not fit the media control's numbers.
inline constexpr double kLongestTuneMs = 24.0 * 60 * 60 * 1000;

// The playing time in milliseconds from the start to the last event of the longest track,
// following every tempo change; nullopt when the file is missing, not a MIDI file, or
// plays longer than kLongestTuneMs.
std::optional<double> MidiDurationMs(const std::string& path);
std::optional<double> MidiDurationMsOfBytes(std::string_view bytes);

// Every program number that a program change of the file names, on any channel. The
// synthesiser looks a preset up only at a program change (or at a reset, program 0), so a
// soundfont holding every preset of these numbers and of 0 plays the file as the whole one
// does. nullopt when the file cannot be read to its end.
using MidiPrograms = std::bitset<128>;
std::optional<MidiPrograms> MidiProgramsOfBytes(std::string_view bytes);
