// SPDX-License-Identifier: MIT
// The whole factor a game window is shown at when the player asks for one: the asked
// factor when the window fits the screen at it, else the largest that does (never below 1),
// with a line that says so.
#pragma once
#include <string>

struct WindowFit {
    int factor;
    std::string notice;  // empty when the asked factor is kept
};

// `window` is the window's outer size at factor 1 (face, menu bar and the frame the system
// adds around it); `face` the part of it that grows with the factor.
struct FitSizes {
    int screenWidth, screenHeight;
    int windowWidth, windowHeight;
    int faceWidth, faceHeight;
};

WindowFit FitFactor(int asked, const FitSizes& sizes);
