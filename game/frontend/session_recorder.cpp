// SPDX-License-Identifier: MIT
// Session recording in the simulator's script format.
#include "session_recorder.h"

SessionRecorder::SessionRecorder(const std::string& path, std::uint32_t seed) : out_(path) {
    if (out_) out_ << "# recorded game; replay with: emberquiver-sim --seed " << seed << " FILE\n" << std::flush;
}

void SessionRecorder::WaitUntil(std::int64_t t) {
    if (t > last_) out_ << "wait " << (t - last_) << '\n';
    last_ = t;
}

void SessionRecorder::Key(std::int64_t t, int virtualKey) {
    WaitUntil(t);
    out_ << "key " << virtualKey << '\n' << std::flush;
}

void SessionRecorder::Menu(std::int64_t t, MenuItem item) {
    WaitUntil(t);
    out_ << "menu " << MenuItemName(item) << '\n' << std::flush;
}

void SessionRecorder::Close(std::int64_t t) {
    WaitUntil(t);
    out_ << "close\n" << std::flush;
}
