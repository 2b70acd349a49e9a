// SPDX-License-Identifier: MIT
// A media control for headless runs: tunes are files that exist, their length is a
// setting, and their position runs on the virtual clock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ports/media_command.h"
#include "ports/ports.h"

class SimulatedMedia : public MediaControl {
public:
    SimulatedMedia(std::function<std::int64_t()> now, std::int64_t tuneMs) : now_(std::move(now)), tuneMs_(tuneMs) {}
    bool Send(const std::string& command, std::string& reply) override;
    // The open tunes, which play and where, one line each ("ALIAS PLAYING STARTED HELD"), for a
    // saved run; the positions are on the same clock as `now`.
    std::string SavedState() const;
    // Takes the tunes back from SavedState's text; false (and nothing changed) for other text.
    bool RestoreState(const std::string& text);

private:
    struct Tune {
        bool playing = false;
        std::int64_t startedAt = 0;
        std::int64_t held = 0;
    };
    std::int64_t Position(const Tune& tune) const;
    bool Open(const MediaCommand& command);

    std::function<std::int64_t()> now_;
    std::int64_t tuneMs_;
    std::map<std::string, Tune> tunes_;
};
