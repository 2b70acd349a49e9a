// SPDX-License-Identifier: MIT
// An asked factor that would put the window past the screen's edges comes down to the
// largest that fits, and says so; one that fits is kept without a word.
#include <gtest/gtest.h>

#include "frontend/window_fit.h"

TEST(WindowFit, AskedFactorComesDownToTheLargestThatFits) {
    // The game's face is 594 by 400; the window adds a menu bar and a title bar to it.
    const auto on = [](int width, int height) { return FitSizes{width, height, 594, 460, 594, 400}; };
    const struct {
        int asked;
        FitSizes sizes;
        int factor;
    } cases[] = {
        {3, on(1920, 1080), 2}, {2, on(1920, 1080), 2}, {1, on(1920, 1080), 1}, {6, on(3840, 2160), 5},
        {4, on(3840, 2160), 4}, {2, on(800, 600), 1},   {3, on(640, 480), 1},   {1, on(320, 200), 1},
    };
    for (const auto& c : cases) {
        const WindowFit fit = FitFactor(c.asked, c.sizes);
        EXPECT_EQ(fit.factor, c.factor) << c.asked << " on " << c.sizes.screenWidth;
        EXPECT_EQ(fit.notice.empty(), c.factor == c.asked || c.asked == 1);
        if (!fit.notice.empty()) {
            EXPECT_NE(fit.notice.find(std::to_string(c.factor) + " instead"), std::string::npos) << fit.notice;
        }
    }
}
