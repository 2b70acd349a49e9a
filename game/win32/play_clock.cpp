// SPDX-License-Identifier: MIT
#include "play_clock.h"

#include <filesystem>

SessionRecorder::SessionRecorder(const std::wstring& path, std::uint32_t seed)
    : out_(std::filesystem::path(path), std::ios::binary) {
    // The header names the seed needed to replay the script. It is written only when the file
    // opened.
    if (out_) out_ << "# recorded game; replay with: emberquiver-sim --seed " << seed << " FILE\n" << std::flush;
}

void SessionRecorder::WaitUntil(std::int64_t t) {
    // Writes the gap since the previous event. For example, last_ 100 and t 350 give "wait 250". A
    // t that is not later writes nothing but still moves last_.
    if (t > last_) out_ << "wait " << (t - last_) << '\n';
    last_ = t;
}

void SessionRecorder::Key(std::int64_t t, int virtualKey) {
    WaitUntil(t);
    // Flushed after each event, so the file holds every event as soon as it is recorded.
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
