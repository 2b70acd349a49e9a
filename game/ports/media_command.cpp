// SPDX-License-Identifier: MIT
// Parser of the media-control commands. Keywords and aliases are read without regard to
// case; the path of an open is everything between "open " and the last " type ", so
// folders with blanks (and even a folder named "type") stay whole.
#include "ports/media_command.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Whether `word` is `keyword` (written in lower case) without regard to case.
bool Is(std::string_view word, std::string_view keyword) {
    return word.size() == keyword.size() &&
           std::equal(word.begin(), word.end(), keyword.begin(),
                      [](unsigned char a, char b) { return static_cast<char>(std::tolower(a)) == b; });
}

// The words of a command, split at blanks, as views into it: the first few kept, all counted.
// The game asks for a tune's position many times a second; nothing here allocates.
struct WordList {
    std::array<std::string_view, 4> word;
    std::size_t count = 0;
};

WordList Words(std::string_view text) {
    WordList words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (words.count < words.word.size()) words.word[words.count] = text.substr(at, end - at);
        ++words.count;
        at = end;
    }
    return words;
}

std::optional<MediaCommand> ParseOpen(std::string_view command) {
    const std::string lower = Lower(command);
    const std::size_t type = lower.rfind(" type ");
    if (type == std::string::npos || type < 5) return std::nullopt;
    const WordList tail = Words(std::string_view(lower).substr(type));
    if (tail.count != 4 || tail.word[1] != "sequencer" || tail.word[2] != "alias") return std::nullopt;
    std::string path(command.substr(5, type - 5));
    if (path.empty() || path.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return MediaCommand{MediaVerb::Open, std::string(tail.word[3]), std::move(path)};
}

}  // namespace

std::optional<MediaCommand> ParseMediaCommand(std::string_view command) {
    if (Is(command.substr(0, 5), "open ")) return ParseOpen(command);
    const WordList words = Words(command);
    const auto& w = words.word;
    const auto alias = [&] { return Lower(w[1]); };
    if (words.count == 2 && Is(w[0], "stop")) return MediaCommand{MediaVerb::Stop, alias(), {}};
    if (words.count == 2 && Is(w[0], "close")) return MediaCommand{MediaVerb::Close, alias(), {}};
    if (words.count == 4 && Is(w[0], "play") && Is(w[2], "from") && w[3] == "0")
        return MediaCommand{MediaVerb::PlayFromStart, alias(), {}};
    if (words.count == 3 && Is(w[0], "status") && Is(w[2], "length"))
        return MediaCommand{MediaVerb::StatusLength, alias(), {}};
    if (words.count == 3 && Is(w[0], "status") && Is(w[2], "position"))
        return MediaCommand{MediaVerb::StatusPosition, alias(), {}};
    return std::nullopt;
}
