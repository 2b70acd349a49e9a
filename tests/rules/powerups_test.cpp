// SPDX-License-Identifier: MIT
// The power-ups: what a frame hands over on the player's cell, and how both are drawn.
#include <gtest/gtest.h>

#include "support/actor_support.h"

using actors::ActorGame;

// Each power-up on the player's cell is taken in the frame: its slot empties, its charges
// are added unless that would pass what the count holds, and the effect starts while
// sound is on. A power-up elsewhere stays.
TEST(PowerUpPickup, HandsOverWhatLiesOnThePlayersCell) {
    struct Case {
        bool lighterHere, bombHere;
        Int16 lighter, bomb;
        bool sound;
        Int16 lighterAfter, bombAfter;
        int effects;
    };
    const Case cases[] = {
        {true, false, 6, 3, true, 9, 3, 1},
        {false, true, 6, 3, true, 6, 4, 1},
        {true, true, 6, 3, true, 9, 4, 2},
        {true, true, 0, 0, false, 3, 1, 0},
        {true, false, 98, 3, true, 101, 3, 1},
        {true, true, 32764, 32766, true, 32767, 32767, 2},
        {true, true, 32765, 32767, true, 32765, 32767, 2},
        {false, false, 6, 3, true, 6, 3, 0},
    };
    for (const Case& c : cases) {
        ActorGame game;
        game.Edit()->menu.SoundMenu = c.sound;
        const GameState& s = game->State();
        {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.LighterAmmo = c.lighter, next.BombAmmo = c.bomb;
            next.LighterPickupX = c.lighterHere ? 7 : 2, next.LighterPickupY = c.lighterHere ? 13 : 2;
            next.BombPickupX = c.bombHere ? 7 : 14, next.BombPickupY = c.bombHere ? 13 : 26;
        }
        game->TimerTick(Timer::Frame);
        SCOPED_TRACE(testing::Message() << c.lighter << "/" << c.bomb);
        EXPECT_EQ(s.LighterAmmo, c.lighterAfter);
        EXPECT_EQ(s.BombAmmo, c.bombAfter);
        EXPECT_EQ(game.Effects("Power.aux"), c.effects);
        EXPECT_EQ(s.LighterPickupX, c.lighterHere ? -1 : 2);
        EXPECT_EQ(s.LighterPickupY, c.lighterHere ? -1 : 2);
        EXPECT_EQ(s.BombPickupX, c.bombHere ? -1 : 14);
        EXPECT_EQ(s.BombPickupY, c.bombHere ? -1 : 26);
    }
}

// Both power-ups on the player's cell: the pickup frame still shows them, the bomb over
// the refill and the player over both; the next frame shows neither.
TEST(PowerUpPickup, BothOnOneCellAreTakenInOneFrame) {
    ActorGame game(true);
    const GameState& s = game->State();
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.LighterPickupX = next.BombPickupX = 7;
        next.LighterPickupY = next.BombPickupY = 13;
    }
    game.Edit()->city.Clear();
    game->TimerTick(Timer::Frame);

    const Pictures& p = actors::SolidPictures();
    Picture expected = p.Map;
    p.PowerUps.Draw(expected, 1, 285, 243, DrawStyle::Transparent);
    p.PowerUps.Draw(expected, 2, 285, 243, DrawStyle::Transparent);
    p.Player.Draw(expected, 1, 280, 249, DrawStyle::Transparent);
    p.Enemy.Draw(expected, 1, 40, 9, DrawStyle::Transparent);
    EXPECT_TRUE(game->Grid().pixels == expected.pixels);
    EXPECT_GT(game.Pixels(actors::ColourOf("PowerUps", 2)), 0);
    EXPECT_EQ(game.Pixels(actors::ColourOf("PowerUps", 1)), 0);
    EXPECT_EQ(s.LighterAmmo, 9);
    EXPECT_EQ(s.BombAmmo, 4);

    game->TimerTick(Timer::Frame);
    EXPECT_EQ(game.Pixels(actors::ColourOf("PowerUps", 2)), 0);
    EXPECT_EQ(s.LighterAmmo, 9);
    EXPECT_EQ(s.BombAmmo, 4);
}

namespace {
// Three numbers make one draw (column, row, kind); these land on the given cell.
void QueueDraw(ScriptedRandom& random, int x, int y) {
    random.queue.push_back((x - 1) / 13.0);
    random.queue.push_back((y - 1) / 25.0);
    random.queue.push_back(0.0);
}
}  // namespace

// Every empty slot gets a fresh draw of its own, which also becomes the growth cell; a
// placed power-up stays where it is.
TEST(PowerUpPlacement, FillsEachEmptySlotWithItsOwnDraw) {
    struct Case {
        bool lighterPlaced, bombPlaced;
        int lighterX, lighterY, bombX, bombY, growthX, growthY;
    };
    const Case cases[] = {
        {false, false, 4, 10, 12, 3, 12, 3},
        {true, false, 2, 2, 4, 10, 4, 10},
        {false, true, 4, 10, 9, 9, 4, 10},
    };
    for (const Case& c : cases) {
        ActorGame game;
        const GameState& s = game->State();
        if (c.lighterPlaced) {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.LighterPickupX = 2, next.LighterPickupY = 2;
        }
        if (c.bombPlaced) {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.BombPickupX = 9, next.BombPickupY = 9;
        }
        game.random.queue.clear();
        QueueDraw(game.random, 4, 10);
        QueueDraw(game.random, 12, 3);
        game->TimerTick(Timer::PowerUps);
        EXPECT_EQ(s.LighterPickupX, c.lighterX);
        EXPECT_EQ(s.LighterPickupY, c.lighterY);
        EXPECT_EQ(s.BombPickupX, c.bombX);
        EXPECT_EQ(s.BombPickupY, c.bombY);
        EXPECT_EQ(s.NewX, c.growthX);
        EXPECT_EQ(s.NewY, c.growthY);
        EXPECT_EQ(game.random.queue.size(), c.lighterPlaced || c.bombPlaced ? 3u : 0u);
    }
}

// The first placement comes ten seconds into a game.
TEST(PowerUpPlacement, FirstComesTenSecondsIntoTheGame) {
    ActorGame game;
    const std::int64_t start = game->Now();
    game->AdvanceTo(start + 9999);
    EXPECT_EQ(game->State().LighterPickupX, -1);
    EXPECT_EQ(game->State().BombPickupX, -1);
    game->AdvanceTo(start + 10000);
    EXPECT_NE(game->State().LighterPickupX, -1);
    EXPECT_NE(game->State().BombPickupX, -1);
}

// Placed during the pause after a capture: not drawn while the banner stands, drawn by
// the first frame after the resume.
TEST(PowerUpPlacement, DuringThePauseShowsAfterTheResume) {
    ActorGame game(true);
    const std::int64_t start = game->Now();
    game->AdvanceTo(start + 9000);
    game.CaptureNow();
    ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
    const std::vector<std::uint32_t> banner = game->Grid().pixels;
    QueueDraw(game.random, 4, 10);
    QueueDraw(game.random, 12, 3);
    game->AdvanceTo(start + 10000);
    EXPECT_EQ(game->State().LighterPickupX, 4);
    EXPECT_EQ(game->State().BombPickupX, 12);
    EXPECT_TRUE(game->Grid().pixels == banner);

    game.EndPause();
    game.NextFrame();
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    EXPECT_EQ(game.Pixels(actors::ColourOf("PowerUps", 1)), 31 * 28);
    EXPECT_EQ(game.Pixels(actors::ColourOf("PowerUps", 2)), 31 * 28);
}
