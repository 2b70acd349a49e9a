// The media-control command strings that the game sends, taken apart: which verb,
// which alias, and for an open the path of the tune.
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class MciVerb { Open, PlayFromStart, Stop, Close, StatusLength, StatusPosition };

struct MciCommand {
    MciVerb verb;
    std::string alias;  // lower case: aliases match whatever case they are written in
    std::string path;   // open only: exactly as written, blanks included
};

// "open PATH type sequencer alias A", "play A from 0", "stop A", "close A",
// "status A length", "status A position"; nullopt for anything else.
std::optional<MciCommand> ParseMciCommand(std::string_view command);
