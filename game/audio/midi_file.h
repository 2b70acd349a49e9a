// SPDX-License-Identifier: MIT
// Reads a standard MIDI file far enough to know how long it plays: its tempo map and the
// time of its last event. The sequencer reports this length, and asset checks use it too.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The playing time in milliseconds from the start to the last event of the longest track,
// following every tempo change; nullopt when the file is missing or not a MIDI file.
std::optional<double> MidiDurationMs(const std::string& path);
std::optional<double> MidiDurationMsOfBytes(std::string_view bytes);
