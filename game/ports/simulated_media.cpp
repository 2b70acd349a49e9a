// SPDX-License-Identifier: MIT
// Simulated sequencer tunes for the simulator and replays. The commands are read by the
// same parser as the real sequencer's, so both accept and refuse the same strings.
#include "ports/simulated_media.h"

#include <algorithm>
#include <filesystem>

#include "ports/regular_file.h"

std::int64_t SimulatedMedia::Position(const Tune& tune) const {
    if (!tune.playing) return tune.held;
    return std::min(tuneMs_, now_() - tune.startedAt);
}

bool SimulatedMedia::Open(const MediaCommand& command) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(NativePath(command.path), error)) return false;
    return tunes_.emplace(command.alias, Tune{}).second;  // false when the alias is taken
}

bool SimulatedMedia::Send(const std::string& command, std::string& reply) {
    reply.clear();
    const auto parsed = ParseMediaCommand(command);
    if (!parsed) return false;
    if (parsed->verb == MediaVerb::Open) return Open(*parsed);
    const auto found = tunes_.find(parsed->alias);
    if (found == tunes_.end()) return false;
    Tune& tune = found->second;
    switch (parsed->verb) {
    case MediaVerb::PlayFromStart: tune = Tune{true, now_(), 0}; break;
    case MediaVerb::Stop:
        tune.held = Position(tune);
        tune.playing = false;
        break;
    case MediaVerb::Close: tunes_.erase(found); break;
    case MediaVerb::StatusLength: reply = std::to_string(tuneMs_); break;
    case MediaVerb::StatusPosition: reply = std::to_string(Position(tune)); break;
    case MediaVerb::Open: break;
    }
    return true;
}
