// SPDX-License-Identifier: MIT
// Which soundfont the tunes are played with: the one given on the command line, else the one
// named by EMBERQUIVER_SOUNDFONT, else the General MIDI fonts that the distribution installs.
// A given soundfont that cannot serve is named, with why, and the search goes on.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The places to look, in order; `override` is the setting's value or null.
std::vector<std::string> SoundfontCandidates(const char* override);
// The same behind the command line's soundfont (null or empty when none was given).
std::vector<std::string> SoundfontCandidates(const char* commandLine, const char* setting);
// How many of the candidates the player named (the command line's and the setting's).
std::size_t GivenSoundfonts(const char* commandLine, const char* setting);

// Why the file cannot be the soundfont ("not found", "not a soundfont", ...), or nothing when
// the synthesiser loads it.
std::optional<std::string> SoundfontProblem(const std::string& path);
// The part of it that only looks at the file (missing, not a plain file, unreadable): quick,
// where the synthesiser's load takes tens of milliseconds and megabytes.
std::optional<std::string> SoundfontFileProblem(const std::string& path);

using SoundfontCheck = std::function<std::optional<std::string>(const std::string&)>;
using SoundfontReport = std::function<void(const std::string& line)>;

// The first candidate without a problem; nullopt when none serves. Each of the first `given`
// candidates that is passed over is reported in one line naming it and the problem.
std::optional<std::string> ChooseSoundfont(const std::vector<std::string>& candidates, std::size_t given = 0,
                                           const SoundfontReport& report = {},
                                           const SoundfontCheck& check = SoundfontProblem);

// Keeps FluidSynth's own messages off the terminal, unless `verbose`.
void QuietSynthesiserLog(bool verbose);
