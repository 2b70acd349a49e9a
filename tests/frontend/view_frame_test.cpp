// SPDX-License-Identifier: MIT
// The kept picture of the view: a screen that is sent only the tiles it names stays equal,
// pixel for pixel, to the whole view made afresh, through walking, fires and ruins, points,
// a bomb's flash and shake, marks at the edges, a power-up taken and a capture.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/view_frame.h"
#include "frontend/view_scenery.h"
#include "support/scenarios.h"

namespace {
MapRect ViewOf(const GameWindow& game) {
    return {-game.Controls().Grid.left, -game.Controls().Grid.top, kViewWidth, kViewHeight};
}

std::vector<std::uint32_t> Afresh(const GameWindow& game, const ViewDecor& decor) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kViewWidth) * kViewHeight);
    const MapRect view = ViewOf(game);
    decor.Paint(game.Canvas(), {pixels.data(), kViewWidth, view.left, view.top, kViewWidth, kViewHeight});
    return pixels;
}
}  // namespace

// Tiles of one pixel send exactly what the frame found changed, so a part left out of the
// changes shows as a stale pixel.
class ViewFrameTiles : public ::testing::TestWithParam<int> {};

TEST_P(ViewFrameTiles, AScreenSentOnlyTheChangedTilesShowsTheWholeViewMadeAfresh) {
    TestGame game;
    scenario::Playing(game);
    game.Edit()->city.Clear();
    for (int column = 4; column <= 9; ++column)
        for (int row = 11; row <= 15; ++row) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "2%02d%02d01", row, column);
            game.Edit()->city.Add(entry);
        }
    game.Edit()->state.BombAmmo = 3;
    // A lighter to take on the way, one cell to the right, and one to see from afar.
    game.Edit()->state.LighterPickupX = game->State().PlayerX + 1;
    game.Edit()->state.LighterPickupY = game->State().PlayerY;
    ViewDecor decor;
    ViewFrame frame(kViewWidth, kViewHeight, GetParam());
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(kViewWidth) * kViewHeight, 0xDEADBEEF);
    // What a player might do, one entry a frame: 0 waits.
    const int keys[] = {Key::Ctrl, 0, 0, Key::Left, Key::Left, 0, Key::Up, 0, 0, 0, Key::Ctrl, Key::Right, 0, 0,
                        Key::Down, Key::Down, 0, Key::Right, Key::Right, Key::Right, 0, 0, Key::Ctrl};
    std::int64_t sent = 0, whole = 0;
    int steps = 0, changedSteps = 0;
    struct {
        bool points = false, marks = false, powerUps = false, shake = false, capture = false, ruins = false;
    } seen;
    for (int round = 0; round < 30; ++round)
        for (const int key : keys) {
            if (key == Key::Ctrl && round % 3 == 2) game.Edit()->state.Weapon = Weapon::Bomb;
            if (key != 0) game->KeyDown(key);
            scenario::NextTick(game, Timer::Frame);
            decor.Observe(*game);
            const std::vector<MapRect> parts = frame.Show(*game, decor, ViewOf(*game));
            for (const MapRect& part : parts) {
                sent += static_cast<std::int64_t>(part.width) * part.height;
                for (int y = part.top; y < part.top + part.height; ++y)
                    for (int x = part.left; x < part.left + part.width; ++x)
                        screen[static_cast<std::size_t>(y) * kViewWidth + x] = frame.Pixels()[y * kViewWidth + x];
            }
            changedSteps += parts.empty() ? 0 : 1;
            const ViewFeedback& feedback = decor.Feedback();
            seen.points |= !feedback.RisingPoints().empty();
            seen.marks |= !feedback.Markers().empty();
            seen.powerUps |= !feedback.PowerUpCells().empty();
            seen.shake |= feedback.Shake().x != 0;
            seen.capture |= game->CurrentMode() == Mode::CaughtPause;
            for (int i = 0; i < game->City().Count(); ++i)
                seen.ruins |= CityList::State(game->City().Read(i)) >= kFirstRuin;
            whole += kViewWidth * kViewHeight;
            ++steps;
            ASSERT_TRUE(screen == Afresh(*game, decor)) << "step " << steps << ", " << ModeName(game->CurrentMode());
        }
    // The run went through every kind of feedback.
    EXPECT_TRUE(seen.points && seen.marks && seen.powerUps && seen.shake && seen.capture && seen.ruins);
    EXPECT_GT(changedSteps, steps / 2);
    // The feedback asks for the whole view while it runs; far less of it really changes.
    EXPECT_LT(sent * 2, whole) << sent << " of " << whole;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewFrameTiles, ::testing::Values(16, 1));
