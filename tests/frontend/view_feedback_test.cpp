// SPDX-License-Identifier: MIT
// The view's answers to play: points at the burnt cell, the bomb's shake, the marks toward
// pursuers outside the view. None of it touches the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frontend/pixel_text.h"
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

namespace {
// A game in play with a power-up of each kind on the cells below and right of the player.
struct PickupGame : TestGame {
    PickupGame() {
        scenario::Playing(*this);
        Edit()->state.LighterPickupX = 7;
        Edit()->state.LighterPickupY = 14;
        Edit()->state.BombPickupX = 8;
        Edit()->state.BombPickupY = 13;
    }
};
}  // namespace

// Taking a power-up rises from the player's cell as the charges it gave and the count now
// held, and the HUD's weapon row shows that weapon for a moment; a capture that ends the
// play with an item on the map, a burn and a new game raise nothing.
TEST(ViewFeedback, EveryPickupRisesFromThePlayerAndNothingElseDoes) {
    const struct Case {
        const char* name;
        std::function<void(TestGame&, ViewFeedback&)> act;
        std::vector<std::string> texts;
        Int16 bombs = 3;  // held before
    } cases[] = {
        {"lighter", [](TestGame& g, ViewFeedback&) { g->KeyDown(Key::Down); }, {"+3 LIGHTERS (9)"}},
        {"bomb", [](TestGame& g, ViewFeedback&) { g->KeyDown(Key::Right); }, {"+1 BOMB (4)"}},
        {"bomb at 99", [](TestGame& g, ViewFeedback&) { g->KeyDown(Key::Right); }, {"+1 BOMB (100)"}, 99},
        {"lighter burnt", [](TestGame& g, ViewFeedback&) { g.Edit()->state.Weapon = Weapon::Lighter; g->KeyDown(Key::Ctrl); },
         {}},
        // The last capture ends the play with both items still on the map: they go unanswered.
        {"last capture", [](TestGame& g, ViewFeedback& f) {
             g.Edit()->state.Lives = 0;
             scenario::CaptureNow(g);
             f.Observe(*g);
             scenario::NextTick(g, Timer::CaughtPause);
         }, {}},
        // A new game fills the charges again: no pickup either.
        {"new game", [](TestGame& g, ViewFeedback& f) {
             g.Edit()->state.LighterAmmo = 0; g.Edit()->state.BombAmmo = 0;
             g->MenuClick(MenuItem::NewMenu);
             f.Observe(*g);
             while (g->CurrentMode() != Mode::TitleMenu) g->AdvanceBy(10);
             f.Observe(*g);
             g.StartGameFromTitle();
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupGame game;
        game.Edit()->state.BombAmmo = c.bombs;
        ViewFeedback feedback;
        feedback.Observe(*game);
        c.act(game, feedback);
        feedback.Observe(*game);
        // The frame that hands the item over, looked at after it.
        if (game->CurrentMode() == Mode::Playing) scenario::NextTick(game, Timer::Frame);
        feedback.Observe(*game);
        std::vector<std::string> texts;
        for (const ViewFeedback::Pickup& p : feedback.Pickups()) texts.push_back(ViewFeedback::PickupText(p));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(feedback.PickedWeapon() != nullptr, !c.texts.empty());
        for (const ViewFeedback::Pickup& p : feedback.Pickups()) {
            // Over the player's head, inside the view, across the player's column.
            const MapPoint at = feedback.PickupAt(p);
            const MapPoint cell = CellBox(game->State().PlayerX, game->State().PlayerY);
            const int width = pixel_text::Width(ViewFeedback::PickupText(p));
            const MapRect view = feedback.View();
            EXPECT_LE(at.y + pixel_text::kGlyphHeight, cell.y + 10);
            EXPECT_GE(at.x, view.left);
            EXPECT_LE(at.x + width, view.left + view.width);
            EXPECT_LT(at.x, cell.x + 33);
            EXPECT_GT(at.x + width, cell.x + 8);
        }
    }
}

// The rise and the HUD's weapon pass with game time; a held game holds them.
TEST(ViewFeedback, APickupsRisePassesWithGameTime) {
    PickupGame game;
    ViewFeedback feedback;
    feedback.Observe(*game);
    game->KeyDown(Key::Right);
    scenario::NextTick(game, Timer::Frame);
    feedback.Observe(*game);
    ASSERT_EQ(feedback.Pickups().size(), 1u);
    const std::int64_t since = feedback.Pickups()[0].since;
    const MapPoint first = feedback.PickupAt(feedback.Pickups()[0]);
    game->AdvanceTo(since + ViewFeedback::kPickupMs / 2);
    feedback.Observe(*game);
    ASSERT_EQ(feedback.Pickups().size(), 1u);
    EXPECT_LT(feedback.PickupAt(feedback.Pickups()[0]).y, first.y);  // it rises
    game->AdvanceTo(since + std::max(ViewFeedback::kPickupMs, ViewFeedback::kPickedWeaponMs));
    feedback.Observe(*game);
    EXPECT_TRUE(feedback.Pickups().empty());
    EXPECT_EQ(feedback.PickedWeapon(), nullptr);
}

// The ring under a power-up pulses in the fire's light colours while the player stands one
// step (a column or a row) from its cell, and not from further or on a diagonal.
TEST(ViewFeedback, TheRingPulsesWhenThePlayerIsAStepAway) {
    const struct {
        int column, row;
        bool pulses;
    } cases[] = {{7, 14, true}, {8, 13, true}, {6, 13, true}, {7, 15, false}, {8, 14, false}, {9, 13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        TestGame game;
        scenario::Playing(game);
        game.Edit()->state.LighterPickupX = static_cast<Int16>(c.column);
        game.Edit()->state.LighterPickupY = static_cast<Int16>(c.row);
        ViewFeedback feedback;
        feedback.Observe(*game);
        EXPECT_EQ(feedback.OneStepFrom({c.column, c.row}), c.pulses);
        Picture view(kViewWidth, kViewHeight, kBlack);
        const MapRect v = feedback.View();
        feedback.Paint({view.pixels.data(), kViewWidth, v.left, v.top, kViewWidth, kViewHeight});
        int light = 0;
        for (const std::uint32_t pixel : view.pixels) light += pixel == 0xFFF6C2 || pixel == 0xFFDC5A;
        EXPECT_EQ(light > 0, c.pulses);
        // Every pixel drawn lies in the boxes the feedback says it draws in.
        const std::vector<MapRect> drawn = feedback.Drawn();
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x) {
                if (view.At(x, y) == kBlack) continue;
                const MapRect pixel{v.left + x, v.top + y, 1, 1};
                bool inside = false;
                for (const MapRect& box : drawn) inside = inside || !box.Intersected(pixel).Empty();
                ASSERT_TRUE(inside) << x << "," << y;
            }
    }
}
