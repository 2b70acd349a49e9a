// SPDX-License-Identifier: MIT
// Parser of the media-control commands. Keywords and aliases are read without regard to
// case; the path of an open is everything between "open " and the last " type ", so
// folders with blanks (and even a folder named "type") stay whole.
#include "ports/media_command.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(Lower(text.substr(at, end - at)));
        at = end;
    }
    return words;
}

std::optional<MediaCommand> ParseOpen(std::string_view command) {
    const std::string lower = Lower(command);
    const std::size_t type = lower.rfind(" type ");
    if (type == std::string::npos || type < 5) return std::nullopt;
    const std::vector<std::string> tail = Words(std::string_view(lower).substr(type));
    if (tail.size() != 4 || tail[1] != "sequencer" || tail[2] != "alias") return std::nullopt;
    std::string path(command.substr(5, type - 5));
    if (path.empty() || path.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return MediaCommand{MediaVerb::Open, tail[3], std::move(path)};
}

}  // namespace

std::optional<MediaCommand> ParseMediaCommand(std::string_view command) {
    if (Lower(command.substr(0, 5)) == "open ") return ParseOpen(command);
    const std::vector<std::string> words = Words(command);
    if (words.size() == 2 && words[0] == "stop") return MediaCommand{MediaVerb::Stop, words[1], {}};
    if (words.size() == 2 && words[0] == "close") return MediaCommand{MediaVerb::Close, words[1], {}};
    if (words.size() == 4 && words[0] == "play" && words[2] == "from" && words[3] == "0")
        return MediaCommand{MediaVerb::PlayFromStart, words[1], {}};
    if (words.size() == 3 && words[0] == "status" && words[2] == "length")
        return MediaCommand{MediaVerb::StatusLength, words[1], {}};
    if (words.size() == 3 && words[0] == "status" && words[2] == "position")
        return MediaCommand{MediaVerb::StatusPosition, words[1], {}};
    return std::nullopt;
}
