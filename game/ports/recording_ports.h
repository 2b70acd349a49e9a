// SPDX-License-Identifier: MIT
// Ports that keep what the game asked of them, for tests and the simulator: every media
// command, effect, side window and end, and a random source that hands out chosen numbers.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ports/ports.h"

// Answers from a table of canned replies (command -> reply). A command without an entry
// succeeds with an empty reply while succeedWithoutReply holds; a status query without
// one always fails, so that the game reads no number from it.
class CannedMedia : public MediaControl {
public:
    bool Send(const std::string& command, std::string& reply) override;
    std::map<std::string, std::string> replies;
    bool succeedWithoutReply = true;
};

// Records every command, then passes it on to the inner media control; without one it
// answers from its own canned replies.
class RecordingMedia : public CannedMedia {
public:
    RecordingMedia() = default;
    explicit RecordingMedia(MediaControl& inner) : inner_(&inner) {}
    bool Send(const std::string& command, std::string& reply) override;
    std::vector<std::string> commands;

private:
    MediaControl* inner_ = nullptr;
};

class RecordingSound : public SoundEffect {
public:
    void Play(const std::string& path, int flags) override { played.push_back({path, flags}); }
    struct Request {
        std::string path;
        int flags;
    };
    std::vector<Request> played;
};

class RecordingWindows : public SideWindows {
public:
    void Show(SideWindow window) override { shown.push_back(window); }
    std::vector<SideWindow> shown;
};

class RecordingEnd : public ProgramEnd {
public:
    void End() override { ++calls; }
    int calls = 0;
};

// Hands out queued numbers first, then a fixed fallback.
class ScriptedRandom : public RandomSource {
public:
    double Next() override;
    std::deque<double> queue;
    double fallback = 0.5;
};
