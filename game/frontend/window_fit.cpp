// SPDX-License-Identifier: MIT
// Clamping an asked factor to the screen.
#include "frontend/window_fit.h"

// With a 1920 by 1080 screen, a 340 by 450 window and a 170 by 209 face, factor 4 needs 850 by
// 1077 and fits, while 5 needs 1020 by 1286 and falls back to 4.
WindowFit FitFactor(int asked, const FitSizes& s) {
    const auto fits = [&s](int k) {
        return s.windowWidth + s.faceWidth * (k - 1) <= s.screenWidth &&
               s.windowHeight + s.faceHeight * (k - 1) <= s.screenHeight;
    };
    int factor = asked < 1 ? 1 : asked;
    while (factor > 1 && !fits(factor)) --factor;
    // An asked 0 or less comes back as 1, with a notice.
    if (factor == asked) return {factor, {}};
    return {factor, "--scale " + std::to_string(asked) + " does not fit the " + std::to_string(s.screenWidth) +
                        " by " + std::to_string(s.screenHeight) + " screen; showing the window at " +
                        std::to_string(factor) + " instead"};
}
