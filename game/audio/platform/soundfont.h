// Which soundfont the tunes are played with: the one named by EMBERQUIVER_SOUNDFONT, else
// the General MIDI fonts that the distribution installs.
#pragma once
#include <optional>
#include <string>
#include <vector>

// The places to look, in order; `override` is the setting's value or null.
std::vector<std::string> SoundfontCandidates(const char* override);
// The first candidate that is a file; nullopt when none is.
std::optional<std::string> ChooseSoundfont(const std::vector<std::string>& candidates);
