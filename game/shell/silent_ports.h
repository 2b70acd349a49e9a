// Ports for a game without its audio layer: every media command fails and answers
// nothing, effects play nothing. The game runs on, silent.
#pragma once
#include "ports/ports.h"

class SilentMedia : public MediaControl {
public:
    bool Send(const std::string&, std::string& reply) override {
        reply.clear();
        return false;
    }
};

class SilentSound : public SoundEffect {
public:
    void Play(const std::string&, int) override {}
};
