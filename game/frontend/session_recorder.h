// SPDX-License-Identifier: MIT
// Writes a played session as a simulator script: waits between events, keys, menu
// clicks and the close, so that a recorded game replays exactly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "model/controls.h"
#include "ports/regular_file.h"

class SessionRecorder {
public:
    // The file is refused unless it is a plain file (or is made as one); a failed write is
    // said once on standard error, and the recording goes on without the file.
    SessionRecorder(const std::string& path, std::uint32_t seed);
    bool IsOpen() const { return out_ != nullptr; }
    std::error_code OpenError() const { return openError_; }
    void Key(std::int64_t t, int virtualKey);
    void Menu(std::int64_t t, MenuItem item);
    void Close(std::int64_t t);

private:
    void WaitUntil(std::int64_t t);
    // Every event goes out to the system at once, so that a crash keeps what was played.
    void Send();
    std::string path_;
    std::error_code openError_;  // before out_: set while out_ is made
    std::unique_ptr<OutputFile> out_;
    std::string pending_;
    bool reported_ = false;
    std::int64_t last_ = 0;
};
