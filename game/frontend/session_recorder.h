// SPDX-License-Identifier: MIT
// Writes a played session as a simulator script: waits between events, keys, menu
// clicks and the close, so that a recorded game replays exactly.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "model/controls.h"

class SessionRecorder {
public:
    SessionRecorder(const std::string& path, std::uint32_t seed);
    bool IsOpen() const { return out_.is_open(); }
    void Key(std::int64_t t, int virtualKey);
    void Menu(std::int64_t t, MenuItem item);
    void Close(std::int64_t t);

private:
    void WaitUntil(std::int64_t t);
    std::ofstream out_;
    std::int64_t last_ = 0;
};
