// SPDX-License-Identifier: MIT
// The view's answers to play: points at the burnt cell, the bomb's shake, the marks toward
// pursuers outside the view. None of it touches the game.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/view_feedback.h"
#include "frontend/view_scenery.h"
#include "support/scenarios.h"

namespace {
// A game with a standing building on the player's cell and its row's neighbours.
struct FireGame : TestGame {
    FireGame() {
        scenario::Playing(*this);
        auto edit = Edit();
        edit->city.Clear();
        for (int column = 6; column <= 8; ++column) edit->city.Add(Entry(column, 13));
        edit->city.Add(Entry(7, 14));
    }
    static std::string Entry(int column, int row) {
        char text[16];
        std::snprintf(text, sizeof text, "2%02d%02d01", row, column);
        return text;
    }
};
}  // namespace

TEST(ViewFeedback, EachNewFireRisesWithItsPointsAndOnlyTheBombShakes) {
    const struct {
        Int16 weapon;
        int fires, points;
        bool shakes;
    } cases[] = {{Weapon::Match, 1, 30, false}, {Weapon::Lighter, 3, 50, false}, {Weapon::Bomb, 4, 80, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        FireGame game;
        ViewFeedback feedback;
        feedback.Observe(*game);
        game.Edit()->state.Weapon = c.weapon;
        const GameState before = game->State();
        game->KeyDown(Key::Ctrl);
        feedback.Observe(*game);
        ASSERT_EQ(static_cast<int>(feedback.RisingPoints().size()), c.fires);
        for (const auto& p : feedback.RisingPoints()) EXPECT_EQ(p.points, c.points);
        EXPECT_EQ(feedback.Shake().x != 0 || feedback.Shake().y != 0, c.shakes);
        // The same fires seen again are not new, and the points and the shake pass.
        game->AdvanceBy(ViewFeedback::kPointsMs);
        feedback.Observe(*game);
        EXPECT_TRUE(feedback.RisingPoints().empty());
        EXPECT_EQ(feedback.Shake().x, 0);
        EXPECT_EQ(feedback.Shake().y, 0);
        EXPECT_EQ(before.PlayerX, game->State().PlayerX);
    }
}

// A pursuer whose figure the view does not show gets a mark inside the view's edge that
// points its way; one the view shows gets none.
TEST(ViewFeedback, MarksPointTowardPursuersOutsideTheView) {
    const struct {
        int column, row;
        bool marked;
        int dx, dy;
    } cases[] = {
        {7, 10, false, 0, 0}, {26, 13, true, 1, 0}, {-5, 13, true, -1, 0},
        {7, 2, true, 0, -1},  {7, 25, true, 0, 1},  {1, 1, true, -1, -1}, {14, 25, true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        TestGame game;
        scenario::Playing(game);
        game.Edit()->state.Cop1X = static_cast<Int16>(c.column);
        game.Edit()->state.Cop1Y = static_cast<Int16>(c.row);
        {
            auto edit = game.Edit();  // both in sight
            edit->state.Cop2X = edit->state.FighterX = 8;
            edit->state.Cop2Y = edit->state.FighterY = 12;
        }
        ViewFeedback feedback;
        feedback.Observe(*game);
        ASSERT_EQ(feedback.Markers().size(), c.marked ? 1u : 0u);
        if (!c.marked) continue;
        const ViewFeedback::Marker& m = feedback.Markers()[0];
        EXPECT_EQ(m.dx, c.dx);
        EXPECT_EQ(m.dy, c.dy);
        EXPECT_FALSE(m.fighter);
        const MapRect view = feedback.View();
        EXPECT_TRUE(m.at.x > view.left && m.at.x < view.left + view.width && m.at.y > view.top &&
                    m.at.y < view.top + view.height);
    }
}

// A power-up's ground ring stands on its own cell, under the item, and goes when the item
// is taken.
TEST(ViewFeedback, PowerUpRingStandsOnItsCellUntilTaken) {
    TestGame game;
    scenario::Playing(game);
    game.Edit()->state.LighterPickupX = 7;
    game.Edit()->state.LighterPickupY = 14;
    ViewFeedback feedback;
    feedback.Observe(*game);
    ASSERT_EQ(feedback.PowerUpCells().size(), 1u);
    EXPECT_EQ(feedback.PowerUpCells()[0].x, 7);
    EXPECT_EQ(feedback.PowerUpCells()[0].y, 14);
    // The ring's pixels lie on the ground tile of the cell, below the item's box.
    Picture view(kViewWidth, kViewHeight, kBlack);
    const MapRect v = feedback.View();
    feedback.Paint({view.pixels.data(), kViewWidth, v.left, v.top, kViewWidth, kViewHeight});
    EXPECT_NE(view.At(7 * kCellWidth + 20 + 14 - v.left, 14 * kCellHeight + 62 - v.top), kBlack);
    game->KeyDown(Key::Down);
    scenario::NextTick(game, Timer::Frame);
    feedback.Observe(*game);
    EXPECT_TRUE(feedback.PowerUpCells().empty());
}
