// SPDX-License-Identifier: MIT
// Session recording in the simulator's script format.
#include "session_recorder.h"

#include <cstdio>

// Written through the file layer: raw bytes on every system, the path UTF-8 text.
SessionRecorder::SessionRecorder(const std::string& path, std::uint32_t seed)
    : path_(path), out_(OutputFile::Open(NativePath(path), OutputFile::Start::Empty, openError_)) {
    pending_ = "# recorded game; replay with: emberquiver-sim --seed " + std::to_string(seed) + " FILE\n";
    Send();
}

void SessionRecorder::WaitUntil(std::int64_t t) {
    if (t > last_) pending_ += "wait " + std::to_string(t - last_) + '\n';
    last_ = t;
}

void SessionRecorder::Key(std::int64_t t, int virtualKey) {
    WaitUntil(t);
    pending_ += "key " + std::to_string(virtualKey) + '\n';
    Send();
}

void SessionRecorder::Menu(std::int64_t t, MenuItem item) {
    WaitUntil(t);
    pending_ += std::string("menu ") + MenuItemName(item) + '\n';
    Send();
}

void SessionRecorder::Close(std::int64_t t) {
    WaitUntil(t);
    pending_ += "close\n";
    Send();
}

namespace {
// Enough events to drop for the note's room: each is at least as long as "key 9\n".
constexpr std::size_t kEndsKept = 32;
}  // namespace

void SessionRecorder::Send() {
    if (!out_ || stopped_) {
        pending_.clear();
        return;
    }
    const std::error_code error = out_->WriteWhole(pending_);
    pending_.clear();
    if (!error) {
        ends_.push_back(out_->End());
        if (ends_.size() > kEndsKept) ends_.pop_front();
        return;
    }
    stopped_ = true;
    EndWithNote(error);
    std::fprintf(stderr, "Emberquiver: cannot write the recording %s: %s; the rest of the game is not recorded\n",
                 path_.c_str(), error.message().c_str());
}

void SessionRecorder::EndWithNote(const std::error_code& why) {
    const std::string note = "# the recording stops here: the next event did not fit (" + why.message() + ")\n";
    // Never back past the oldest end kept: the seed's line at first, a few events ago later.
    while (out_->WriteWhole(note)) {
        if (ends_.size() < 2 || out_->CutTo(ends_[ends_.size() - 2])) return;
        ends_.pop_back();
    }
}
