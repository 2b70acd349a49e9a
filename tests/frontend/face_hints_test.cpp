// SPDX-License-Identifier: MIT
// What the face tells beyond the game's controls: the weapon a pickup filled, the charges
// held beside the weapons panel, and a pause plate that never hides the player.
#include <gtest/gtest.h>

#include "frontend/face_hints.h"
#include "frontend/view_scenery.h"
#include "support/scenarios.h"

namespace {
// A game in play with a lighter refill on the cell below the player.
struct RefillGame : TestGame {
    RefillGame() {
        scenario::Playing(*this);
        Edit()->state.LighterPickupX = 7;
        Edit()->state.LighterPickupY = 14;
    }
};

Picture CountsPicture(const WeaponCounts& counts) {
    const FaceRect& box = kWeaponCountsBox;
    Picture picture(box.width, box.height, 0);
    PaintWeaponCounts({picture.pixels.data(), box.width, box.left, box.top, box.width, box.height}, counts);
    return picture;
}
}  // namespace

// For a moment after a pickup the weapon row shows the weapon it filled and its count,
// though the match is in hand; then the game's own row again. Nothing else changes.
TEST(FaceHints, TheWeaponRowShowsThePickedWeaponForAMoment) {
    RefillGame game;
    ViewFeedback feedback;
    feedback.Observe(*game);
    game->KeyDown(Key::Down);
    scenario::NextTick(game, Timer::Frame);
    feedback.Observe(*game);
    WindowControls shown = ShownControls(game->Controls(), feedback);
    EXPECT_TRUE(shown.Lighter.visible);
    EXPECT_FALSE(shown.Match.visible);
    EXPECT_FALSE(shown.Bomb.visible);
    EXPECT_FALSE(shown.Infin.visible);
    EXPECT_TRUE(shown.Ammo.visible);
    EXPECT_EQ(shown.Ammo.caption, "09");
    // Everything but the weapon row is the game's own.
    shown.Match = game->Controls().Match, shown.Lighter = game->Controls().Lighter;
    shown.Infin = game->Controls().Infin, shown.Ammo = game->Controls().Ammo;
    EXPECT_TRUE(shown == game->Controls());
    game->AdvanceTo(feedback.Pickups()[0].since + ViewFeedback::kPickedWeaponMs);
    feedback.Observe(*game);
    EXPECT_TRUE(ShownControls(game->Controls(), feedback) == game->Controls());
    EXPECT_TRUE(game->Controls().Match.visible);  // the match is still in hand
}

// The counts follow the charges held during play, and show nowhere else.
TEST(FaceHints, TheWeaponsPanelShowsTheChargesHeldDuringPlay) {
    const struct {
        const char* name;
        std::function<void(TestGame&)> bring;
        WeaponCounts counts;
    } cases[] = {
        {"title", [](TestGame& g) { g.LoadToTitle(); }, {}},
        {"start", [](TestGame& g) { scenario::Playing(g); }, {true, 6, 3}},
        {"charges spent", [](TestGame& g) {
             scenario::Playing(g);
             g.Edit()->state.LighterAmmo = 5; g.Edit()->state.BombAmmo = 0;
         }, {true, 5, 0}},
        {"refilled", [](TestGame& g) {
             scenario::Playing(g);
             g.Edit()->state.LighterPickupX = 7; g.Edit()->state.LighterPickupY = 14;
             g->KeyDown(Key::Down);
             scenario::NextTick(g, Timer::Frame);
         }, {true, 9, 3}},
        {"caught", [](TestGame& g) { scenario::CaughtPause(g, 2); }, {true, 6, 3}},
        {"letter grid", [](TestGame& g) { scenario::NameEntry(g, 100); }, {}},
    };
    Picture previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        c.bring(game);
        EXPECT_EQ(WeaponCountsOf(*game), c.counts);
        // Each different count is a different picture; hidden counts leave the panel plain.
        const Picture picture = CountsPicture(c.counts);
        EXPECT_NE(picture.pixels, previous.pixels);
        previous = picture;
    }
    const Picture plain = CountsPicture({});
    for (const std::uint32_t pixel : plain.pixels) ASSERT_EQ(pixel, 0x1E2824u);
}

// Wherever the player stands in the view, the pause plate stays inside the viewport and
// off the player's figure; across the middle when that is clear of the player.
TEST(FaceHints, ThePausePlateNeverHidesThePlayer) {
    const struct {
        int dColumn, dRow;  // from the start cell, with the camera where a new game puts it
        bool middle;
    } cases[] = {{0, 0, false}, {0, 1, false}, {0, -1, false}, {-1, 0, false}, {1, 0, false},
                 {0, 3, false}, {0, -3, true}, {-2, 0, true}, {2, 0, true},   {0, 4, false}, {0, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dColumn << "," << c.dRow);
        TestGame game;
        scenario::Playing(game);
        game.Edit()->state.PlayerX = static_cast<Int16>(game->State().PlayerX + c.dColumn);
        game.Edit()->state.PlayerY = static_cast<Int16>(game->State().PlayerY + c.dRow);
        const FaceRect plate = PausePlateRect(*game);
        EXPECT_EQ(plate == kPausePlateMiddle, c.middle);
        EXPECT_GE(plate.top, 0);
        EXPECT_LE(plate.top + plate.height, kViewHeight);
        EXPECT_GE(plate.left, 0);
        EXPECT_LE(plate.left + plate.width, kViewWidth);
        // The player's body as the view shows it (the sprite's inked part).
        const MapPoint box = CellBox(game->State().PlayerX, game->State().PlayerY);
        const MapRect body{game->Controls().Grid.left + box.x + 8, game->Controls().Grid.top + box.y + 10, 25, 70};
        const MapRect shown = MapRect{body}.Intersected({0, 0, kViewWidth, kViewHeight});
        if (shown.Empty()) continue;
        EXPECT_TRUE(shown.Intersected({plate.left, plate.top, plate.width, plate.height}).Empty());
    }
}
