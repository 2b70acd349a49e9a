// SPDX-License-Identifier: MIT
// Simulated sequencer tunes for the simulator and replays. The commands are read by the
// same parser as the real sequencer's, so both accept and refuse the same strings.
#include "ports/simulated_media.h"

#include <algorithm>
#include <filesystem>
#include <locale>
#include <sstream>

#include "ports/regular_file.h"

// A stopped tune reports the position it was held at. A playing one reports the time since it
// started, capped at the tune length. For example, with tuneMs_ 3000, a tune started at 1000 reads
// 2500 at now 3500, and 3000 at any now from 4000 on.
std::int64_t SimulatedMedia::Position(const Tune& tune) const {
    if (!tune.playing) return tune.held;
    return std::min(tuneMs_, now_() - tune.startedAt);
}

// The path must name an existing regular file. The error_code overload reports a filesystem error
// instead of throwing, and that error counts as no file.
bool SimulatedMedia::Open(const MediaCommand& command) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(NativePath(command.path), error)) return false;
    return tunes_.emplace(command.alias, Tune{}).second;  // false when the alias is taken
}

bool SimulatedMedia::Send(const std::string& command, std::string& reply) {
    reply.clear();
    // Every string goes through ParseMediaCommand first, and one it refuses gets false with the
    // reply left empty. Every verb but Open needs an alias that is already open.
    const auto parsed = ParseMediaCommand(command);
    if (!parsed) return false;
    if (parsed->verb == MediaVerb::Open) return Open(*parsed);
    const auto found = tunes_.find(parsed->alias);
    if (found == tunes_.end()) return false;
    Tune& tune = found->second;
    switch (parsed->verb) {
    // Playing from the start replaces the whole record, so a held position from an earlier stop is
    // dropped.
    case MediaVerb::PlayFromStart: tune = Tune{true, now_(), 0}; break;
    case MediaVerb::Stop:
        // The held position is taken before playing is cleared, because Position reads playing to
        // decide which value to return.
        tune.held = Position(tune);
        tune.playing = false;
        break;
    // The iterator is invalid after the erase, and nothing touches tune afterwards.
    case MediaVerb::Close: tunes_.erase(found); break;
    case MediaVerb::StatusLength: reply = std::to_string(tuneMs_); break;
    case MediaVerb::StatusPosition: reply = std::to_string(Position(tune)); break;
    // Open returned before the lookup; this case only completes the switch.
    case MediaVerb::Open: break;
    }
    return true;
}

// One line per tune, in the map's alias order. The classic locale keeps the numbers free of
// grouping marks, so RestoreState reads them back in any locale.
std::string SimulatedMedia::SavedState() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    for (const auto& [alias, tune] : tunes_)
        out << alias << ' ' << (tune.playing ? 1 : 0) << ' ' << tune.startedAt << ' ' << tune.held << '\n';
    return out.str();
}

// Lines are parsed into a local map, and tunes_ is replaced only when every line is good. An empty
// text restores no tunes; a blank line refuses the whole text.
bool SimulatedMedia::RestoreState(const std::string& text) {
    std::map<std::string, Tune> tunes;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        std::string alias;
        int playing = 0;
        Tune tune;
        if (!(words >> alias >> playing >> tune.startedAt >> tune.held) || (playing != 0 && playing != 1)) return false;
        // Anything after the four words other than trailing whitespace refuses the line.
        if (!(words >> std::ws).eof()) return false;
        tune.playing = playing == 1;
        // A repeated alias refuses the whole text.
        if (!tunes.emplace(alias, tune).second) return false;
    }
    tunes_ = std::move(tunes);
    return true;
}
