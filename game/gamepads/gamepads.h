// SPDX-License-Identifier: MIT
// The player's gamepads, read through the platform's game-controller service: whichever
// controllers are plugged in, taken in and let go as they come and go. The d-pad and the
// left stick both count as the four directions.
#pragma once
#include <memory>
#include <vector>

enum class PadButton { Up, Down, Left, Right, A, B, X, Start, Back };

struct PadEvent {
    PadButton button;
    bool down;  // pressed, or let go
};

class Gamepads {
public:
    virtual ~Gamepads() = default;
    // Every press and release since the last call, in order, over all controllers: a
    // button held on two of them is down once. A controller pulled out lets go of all it
    // held; one plugged in is taken in.
    virtual std::vector<PadEvent> Poll() = 0;
    virtual int Attached() const = 0;
};

// The controllers of this platform; null when its controller service does not start
// (the game then simply has no gamepads, and says nothing about it).
std::unique_ptr<Gamepads> OpenGamepads();
