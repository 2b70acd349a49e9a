// SPDX-License-Identifier: MIT
// The media-control command strings that the game sends, taken apart: which verb,
// which alias, and for an open the path of the tune. Every media control reads them here.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The aliases the game opens its four tunes under: mid1 the title tune, mid2 the score
// tune (name entry), mid3 the game-over tune (finish screen), mid4 the game tune.
inline constexpr const char* kTitleTune = "mid1";
inline constexpr const char* kScoreTune = "mid2";
inline constexpr const char* kGameOverTune = "mid3";
inline constexpr const char* kGameTune = "mid4";
inline constexpr std::array<const char*, 4> kTuneAliases{kTitleTune, kScoreTune, kGameOverTune, kGameTune};

enum class MediaVerb { Open, PlayFromStart, Stop, Close, StatusLength, StatusPosition };

struct MediaCommand {
    MediaVerb verb;
    std::string alias;  // lower case: aliases match whatever case they are written in
    std::string path;   // open only: exactly as written, blanks included
};

// "open PATH type sequencer alias A", "play A from 0", "stop A", "close A",
// "status A length", "status A position"; nullopt for anything else.
std::optional<MediaCommand> ParseMediaCommand(std::string_view command);
