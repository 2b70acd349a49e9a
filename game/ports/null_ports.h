// SPDX-License-Identifier: MIT
// Ports that do nothing: for a game built without its audio layer, and for runs that want
// the rules alone. Every media command fails and answers nothing, effects and side windows
// show nothing, the end changes nothing, and no path has a short form.
#pragma once
#include <string>

#include "ports/ports.h"

class NullMedia : public MediaControl {
public:
    bool Send(const std::string&, std::string& reply) override {
        reply.clear();
        return false;
    }
};

class NullSound : public SoundEffect {
public:
    void Play(const std::string&, int) override {}
};

class NullWindows : public SideWindows {
public:
    void Show(SideWindow) override {}
};

class NullEnd : public ProgramEnd {
public:
    void End() override {}
};

class NullShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string&) override { return {}; }
};

// No table: it shows empty and a score is not kept (nor is that a failure).
class NullScoreBook : public ScoreBook {
public:
    ScoreTableNow Table() override { return {}; }
    ScoreOutcome Submit(std::int64_t, const std::string&) override { return {}; }
    int Failures() const override { return 0; }
    std::string LastFailure() const override { return {}; }
};
