// SPDX-License-Identifier: MIT
// The player's keys during play: bounds, the camera that follows every step, the move
// effect, and the weapon choice.
#include <gtest/gtest.h>

#include <random>

#include "support/actor_support.h"

using actors::ActorGame;

namespace {
void ExpectCameraOnPlayer(const GameWindow& w) {
    EXPECT_EQ(w.Controls().Grid.left, 64 - 40 * w.State().PlayerX);
    EXPECT_EQ(w.Controls().Grid.top, 60 - 20 * w.State().PlayerY);
}
}  // namespace

// Walking into each edge from the start cell (7, 13): the steps beyond the edge are refused
// without a sound, and the camera stands at the edge's value.
TEST(PlayerWalk, StopsAtEachEdgeWithTheCameraThere) {
    struct Case {
        int key, presses, x, y, taken, left, top;
    };
    const Case cases[] = {
        {Key::Up, 20, 7, 1, 12, -216, 40},     {Key::Down, 20, 7, 29, 16, -216, -520},
        {Key::Left, 10, 0, 13, 7, 64, -200},   {Key::Right, 10, 15, 13, 8, -536, -200},
    };
    for (const Case& c : cases) {
        ActorGame game;
        for (int i = 0; i < c.presses; ++i) game->KeyDown(c.key);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(game->State().PlayerX, c.x);
        EXPECT_EQ(game->State().PlayerY, c.y);
        EXPECT_EQ(game->Controls().Grid.left, c.left);
        EXPECT_EQ(game->Controls().Grid.top, c.top);
        EXPECT_EQ(game.Effects("Move.aux"), c.taken);
    }
}

// However the player wanders, refused steps included, the player's cell stays at the same
// place in the viewport and every step taken, and only those, starts the move effect.
TEST(PlayerWalk, CameraFollowsEveryWalk) {
    ActorGame game;
    std::mt19937 keys(20261212);
    const int arrows[] = {Key::Down, Key::Up, Key::Left, Key::Right};
    int taken = 0;
    for (int i = 0; i < 3000; ++i) {
        const int x = game->State().PlayerX, y = game->State().PlayerY;
        // Runs of one arrow, as a held key repeats, so that the edges are reached often.
        const int key = arrows[(i / 25 + keys() % 2) % 4];
        game->KeyDown(key);
        const int dx = game->State().PlayerX - x, dy = game->State().PlayerY - y;
        ASSERT_LE(std::abs(dx) + std::abs(dy), 1);
        taken += std::abs(dx) + std::abs(dy);
        ASSERT_GE(game->State().PlayerX, 0);
        ASSERT_LE(game->State().PlayerX, 15);
        ASSERT_GE(game->State().PlayerY, 1);
        ASSERT_LE(game->State().PlayerY, 29);
        ExpectCameraOnPlayer(*game);
    }
    EXPECT_EQ(game.Effects("Move.aux"), taken);
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 3000);  // some steps were refused at the edges
}

TEST(PlayerWalk, StepWithSoundOffIsSilentButTaken) {
    ActorGame game;
    game.Edit()->menu.SoundMenu = false;
    game->KeyDown(Key::Right);
    EXPECT_EQ(game->State().PlayerX, 8);
    EXPECT_TRUE(game.sound.played.empty());
}

// One Shift press moves exactly one place along the weapon cycle.
TEST(WeaponChoice, FollowsTheTable) {
    struct Case {
        Int16 weapon, lighter, bomb, after;
    };
    const Case cases[] = {
        {1, 6, 3, 2}, {1, 0, 2, 3}, {1, 0, 0, 1}, {2, 5, 1, 3},
        {2, 5, 0, 1}, {2, 0, 0, 1}, {3, 5, 3, 1}, {3, 0, 0, 1},
    };
    ActorGame game;
    for (const Case& c : cases) {
        const GameState& s = game->State();
        {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.Weapon = c.weapon, next.LighterAmmo = c.lighter, next.BombAmmo = c.bomb;
        }
        game->KeyDown(Key::Shift);
        EXPECT_EQ(s.Weapon, c.after) << "from " << c.weapon << " with " << c.lighter << "/" << c.bomb;
        EXPECT_EQ(s.LighterAmmo, c.lighter);
        EXPECT_EQ(s.BombAmmo, c.bomb);
    }
}

// Outside play the arrows and Shift belong to other screens or to nobody.
TEST(PlayerKeys, DoNothingOutsidePlay) {
    TestGame game;
    game.LoadToTitle();
    for (int key : {Key::Left, Key::Right, Key::Shift}) game->KeyDown(key);
    EXPECT_EQ(game->State().PlayerX, 0);
    EXPECT_EQ(game->State().Weapon, 0);
    EXPECT_EQ(game->Controls().Grid.left, -216);
    EXPECT_TRUE(game.sound.played.empty());
}

// Ctrl uses the current weapon where the player stands, and the fire fighter turns
// toward that cell at its next step.
TEST(PlayerKeys, CtrlSetsAFireWhereThePlayerStands) {
    ActorGame game;
    game->KeyDown(Key::Left);
    game->KeyDown(Key::Left);  // (5, 13)
    game.Edit()->city.Clear();
    game.Edit()->compare.Reset();
    game.Edit()->city.Add("2130504");
    game.Edit()->compare.MarkTaken("1305");
    game->KeyDown(Key::Ctrl);
    EXPECT_EQ(game->City().Read(0), "2130530");
    EXPECT_EQ(game->State().FireX, 5);
    EXPECT_EQ(game->State().FireY, 13);
    EXPECT_EQ(game->State().Score.Value(), 30);
    game.NextStep();
    EXPECT_EQ(game->State().FighterX, 25);
    EXPECT_EQ(game->State().FighterY, 13);
}
