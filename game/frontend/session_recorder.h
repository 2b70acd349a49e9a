// SPDX-License-Identifier: MIT
// Writes a played session as a simulator script: waits between events, keys, menu
// clicks and the close, so that a recorded game replays exactly.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <system_error>

#include "model/controls.h"
#include "ports/regular_file.h"

class SessionRecorder {
public:
    // The file is refused unless it is a plain file (or is made as one); a failed write is
    // said once on standard error, and the recording goes on without the file. The file
    // holds whole lines only: an event that does not fit (a full disk) is not written, and
    // a comment line saying where the recording stops ends it, so that a replay never plays
    // a cut line ("key 4" of "key 40") as another event.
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
    // After a write that did not fit: the note, in room made by dropping the last events
    // if need be (never the first line).
    void EndWithNote(const std::error_code& why);
    std::string path_;
    std::error_code openError_;  // before out_: set while out_ is made
    std::unique_ptr<OutputFile> out_;
    std::string pending_;
    std::deque<std::uintmax_t> ends_;  // where the file ended after each of the last events
    bool stopped_ = false;
    std::int64_t last_ = 0;
};
