// SPDX-License-Identifier: MIT
// Small standard MIDI files made in memory, so the audio tests need no tune on disk.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

std::string Vlq(std::uint32_t value);
// A track chunk from raw event bytes (delta times included); an end-of-track is appended.
std::string Track(const std::string& events, std::uint32_t endDelta = 0);
std::string Smf(int format, std::uint16_t division, const std::vector<std::string>& tracks);
std::string Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter);
// One note of `ticks` length on channel 0 after `delta`, at a loud velocity.
std::string Note(std::uint32_t delta, int key, std::uint32_t ticks);
// A one-track tune at 120 beats a minute, 480 ticks a quarter: held notes for `ms`.
std::string NotesFor(int ms);

// A WAV file of a 440 Hz sine at `level` (of full scale), `ms` long, of 8, 16, 24 or 32-bit PCM.
std::string Wav(int rate, int bits, int channels, int ms, double level);

}  // namespace fixture
