// The soundfont search: a setting first, then the fonts a Debian system installs.
#include "soundfont.h"

#include <filesystem>

// A null or empty setting adds nothing; the two installed fonts always follow, so a setting that
// names no file falls back to them.
std::vector<std::string> SoundfontCandidates(const char* override) {
    std::vector<std::string> candidates;
    if (override != nullptr && *override != '\0') candidates.emplace_back(override);
    candidates.emplace_back("/usr/share/sounds/sf2/TimGM6mb.sf2");
    candidates.emplace_back("/usr/share/sounds/sf2/default-GM.sf2");
    return candidates;
}

// An error from the file check counts as not a file, so an unreadable candidate is passed over.
std::optional<std::string> ChooseSoundfont(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}
