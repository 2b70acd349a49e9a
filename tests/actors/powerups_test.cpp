// The power-ups: what a frame hands over on the player's cell, and how both are drawn.
#include <gtest/gtest.h>

#include "actors/actor_support.h"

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
        game->Menu().SoundMenu = c.sound;
        GameState& s = game->State();
        s.LighterAmmo = c.lighter, s.BombAmmo = c.bomb;
        s.LighterPickupX = c.lighterHere ? 7 : 2, s.LighterPickupY = c.lighterHere ? 13 : 2;
        s.BombPickupX = c.bombHere ? 7 : 14, s.BombPickupY = c.bombHere ? 13 : 26;
        game->TimerTick(1);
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
    GameState& s = game->State();
    s.LighterPickupX = s.BombPickupX = 7;
    s.LighterPickupY = s.BombPickupY = 13;
    game->City().Clear();
    game->TimerTick(1);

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

    game->TimerTick(1);
    EXPECT_EQ(game.Pixels(actors::ColourOf("PowerUps", 2)), 0);
    EXPECT_EQ(s.LighterAmmo, 9);
    EXPECT_EQ(s.BombAmmo, 4);
}
