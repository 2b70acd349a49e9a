// SPDX-License-Identifier: MIT
// The pursuers: their steps, when they arrive, drawing, the capture and what a capture
// leaves behind for the resume and the end of the game.
#include <gtest/gtest.h>

#include "support/actor_support.h"

using actors::ActorGame;

namespace {
struct Cell {
    Int16 x, y;
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cell& c) { return out << "(" << c.x << ", " << c.y << ")"; }

Cell Cop1(const GameState& s) { return {s.Cop1X, s.Cop1Y}; }
Cell Cop2(const GameState& s) { return {s.Cop2X, s.Cop2Y}; }
Cell Fighter(const GameState& s) { return {s.FighterX, s.FighterY}; }
Cell Player(const GameState& s) { return {s.PlayerX, s.PlayerY}; }
}  // namespace

// Every coordinate that differs from its target moves one cell toward it; the police aim
// at the player, the fire fighter at the last fire.
TEST(PursuerStep, MovesEachAxisOneCellTowardTheTarget) {
    struct Case {
        Cell from, target, after;
    };
    const Case cases[] = {
        {{1, 1}, {7, 13}, {2, 2}},    {{9, 20}, {7, 13}, {8, 19}}, {{7, 5}, {7, 13}, {7, 6}},
        {{12, 13}, {7, 13}, {11, 13}}, {{7, 13}, {7, 13}, {7, 13}}, {{26, 12}, {0, 0}, {25, 11}},
    };
    for (const Case& c : cases) {
        ActorGame game;
        const GameState& s = game->State();
        {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.PlayerX = c.target.x, next.PlayerY = c.target.y;
            next.Cop1X = next.Cop2X = c.from.x, next.Cop1Y = next.Cop2Y = c.from.y;
            next.FighterX = c.from.x, next.FighterY = c.from.y;
            next.FireX = c.target.x, next.FireY = c.target.y;
        }
        game->TimerTick(Timer::Pursuers);
        EXPECT_EQ(Cop1(s), c.after) << c.from;
        EXPECT_EQ(Cop2(s), c.after) << c.from;
        EXPECT_EQ(Fighter(s), c.after) << c.from;
    }
}

// From the start cells with the player standing at (7, 13) and no fire set yet.
TEST(PursuerStep, WalkFromTheStartCells) {
    struct Case {
        int steps;
        Cell cop1, cop2, fighter;
    };
    const Case cases[] = {
        {1, {2, 2}, {25, 2}, {25, 11}},  {6, {7, 7}, {20, 7}, {20, 6}},  {11, {7, 12}, {15, 12}, {15, 1}},
        {12, {7, 13}, {14, 13}, {14, 0}}, {19, {7, 13}, {7, 13}, {7, 0}}, {26, {7, 13}, {7, 13}, {0, 0}},
        {40, {7, 13}, {7, 13}, {0, 0}},
    };
    for (const Case& c : cases) {
        ActorGame game;
        for (int i = 0; i < c.steps; ++i) game->TimerTick(Timer::Pursuers);
        const GameState& s = game->State();
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(Cop1(s), c.cop1);
        EXPECT_EQ(Cop2(s), c.cop2);
        EXPECT_EQ(Fighter(s), c.fighter);
    }
}

// Twelve steps of 600 ms bring the first officer to a player who stands still; the frame
// after the twelfth step makes the capture.
TEST(PursuerStep, FirstOfficerCatchesAStandingPlayerAfterTwelveSteps) {
    ActorGame game;
    const std::int64_t start = game->Now();
    game->AdvanceTo(start + 11 * 600 + 599);
    EXPECT_EQ(Cop1(game->State()), (Cell{7, 12}));
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    game->AdvanceTo(start + 12 * 600);
    EXPECT_EQ(Cop1(game->State()), (Cell{7, 13}));
    EXPECT_EQ(game->State().Lives, 3);
    game.NextFrame();
    EXPECT_EQ(game->CurrentMode(), Mode::CaughtPause);
    EXPECT_EQ(game->State().Lives, 2);
    EXPECT_LT(game->Now() - start, 12 * 600 + 34);
}

// The first frame of a game: the player, and of the pursuers only the first officer; the
// other two stand beyond the map's right edge and the empty power-up slots show nothing.
TEST(PursuerDrawing, FirstFrameShowsOnlyTheFirstOfficer) {
    ActorGame game(true);
    game.Edit()->city.Clear();
    game->TimerTick(Timer::Frame);
    const Pictures& p = actors::SolidPictures();
    Picture expected = p.Map;
    p.Player.Draw(expected, 1, 280, 249, DrawStyle::Transparent);
    p.Enemy.Draw(expected, 1, 40, 9, DrawStyle::Transparent);
    EXPECT_TRUE(game->Grid().pixels == expected.pixels);
    EXPECT_EQ(game.Pixels(actors::ColourOf("Enemy", 2)), 0);
}

// A capture away from the start cell: the officer covers the player, the banner lies
// across the viewport at the player's row and stays through the pause, when nothing
// moves and no key acts.
TEST(PursuerDrawing, CaptureFreezesUnderTheBanner) {
    ActorGame game(true);
    for (int key : {Key::Left, Key::Left, Key::Left, Key::Left}) game->KeyDown(key);
    for (int i = 0; i < 7; ++i) game->KeyDown(Key::Down);
    const GameState& s = game->State();
    ASSERT_EQ(Player(s), (Cell{3, 20}));
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.Cop1X = 3, next.Cop1Y = 20;
    }
    game.Edit()->city.Clear();
    game->ClearMapRefresh();
    const int frame = static_cast<int>(s.PlayerFrame.Value());
    game->TimerTick(Timer::Frame);

    const Pictures& p = actors::SolidPictures();
    Picture expected = p.Map;
    p.Player.Draw(expected, frame, 120, 389, DrawStyle::Transparent);
    p.Enemy.Draw(expected, 1, 120, 389, DrawStyle::Transparent);
    p.Caught.Draw(expected, 1, 56, 410, DrawStyle::Transparent);
    EXPECT_TRUE(game->Grid().pixels == expected.pixels);
    EXPECT_TRUE(game->MapRefreshRequested());

    const GameState before = s;
    const Control camera = game->Controls().Grid;
    game->AdvanceBy(2990);
    for (int key : {Key::Up, Key::Right, Key::Shift, Key::Ctrl}) game->KeyDown(key);
    EXPECT_EQ(game->CurrentMode(), Mode::CaughtPause);
    EXPECT_TRUE(game->Grid().pixels == expected.pixels);
    EXPECT_EQ(Player(s), Player(before));
    EXPECT_EQ(Cop2(s), Cop2(before));
    EXPECT_EQ(Fighter(s), Fighter(before));
    EXPECT_EQ(s.Weapon, before.Weapon);
    EXPECT_EQ(game->Controls().Grid.left, camera.left);
}

// However many pursuers stand on the player's cell, it is one capture: one life, one
// effect (while sound is on), and the pause timer in place of the play timers.
TEST(Capture, IsOneLifeHoweverManyPursuers) {
    struct Case {
        bool cop1, cop2, fighter, sound;
    };
    const Case cases[] = {
        {true, false, false, true}, {false, true, false, true}, {false, false, true, true},
        {true, true, false, true},  {true, true, true, true},   {true, false, true, false},
    };
    for (const Case& c : cases) {
        ActorGame game;
        game.Edit()->menu.SoundMenu = c.sound;
        const GameState& s = game->State();
        if (c.cop1) {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.Cop1X = 7, next.Cop1Y = 13;
        }
        if (c.cop2) {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.Cop2X = 7, next.Cop2Y = 13;
        }
        if (c.fighter) {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.FighterX = 7, next.FighterY = 13;
        }
        game->TimerTick(Timer::Frame);
        SCOPED_TRACE(testing::Message() << c.cop1 << c.cop2 << c.fighter << c.sound);
        EXPECT_EQ(s.Lives, 2);
        EXPECT_EQ(game.Effects("Lose.aux"), c.sound ? 1 : 0);
        EXPECT_EQ(game->CurrentMode(), Mode::CaughtPause);
        for (const Timer t : kPlayTimers) EXPECT_FALSE(game->Timers().Enabled(t)) << TimerNumber(t);
        for (const Timer t : {Timer::CaughtPause, Timer::PowerUps, Timer::Seconds})
            EXPECT_TRUE(game->Timers().Enabled(t)) << TimerNumber(t);
    }
}

// An officer steps onto the player's cell; a player who steps off before the next frame
// passes it without a capture.
TEST(Capture, CrossingBetweenFramesIsNoCapture) {
    struct Case {
        Cell cop;
        int key;  // 0: the player stands still
        bool caught;
    };
    const Case cases[] = {{{7, 12}, Key::Up, false}, {{6, 13}, Key::Left, false}, {{7, 12}, 0, true}};
    for (const Case& c : cases) {
        ActorGame game;
        const GameState& s = game->State();
        {
            auto edit = game.Edit();
            GameState& next = edit->state;
            next.Cop1X = c.cop.x, next.Cop1Y = c.cop.y;
        }
        game.NextStep();
        ASSERT_EQ(Cop1(s), (Cell{7, 13}));
        ASSERT_EQ(game->CurrentMode(), Mode::Playing);
        if (c.key) game->KeyDown(c.key);
        game.NextFrame();
        EXPECT_EQ(game->CurrentMode(), c.caught ? Mode::CaughtPause : Mode::Playing) << c.cop;
        EXPECT_EQ(s.Lives, c.caught ? 2 : 3) << c.cop;
    }
}

// The resume puts the people and the camera back and keeps everything else, the fire
// fighter's target among it.
TEST(Capture, ResumeKeepsTheGame) {
    ActorGame game;
    const GameState& s = game->State();
    game->KeyDown(Key::Right);
    game->KeyDown(Key::Down);
    game.Edit()->city.Add("2050401");
    game.Edit()->compare.MarkTaken("0504");
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.Score = 1230, next.Weapon = 3, next.LighterAmmo = 2, next.BombAmmo = 5, next.FireX = 4, next.FireY = 20;
        next.LighterPickupX = 5, next.LighterPickupY = 6, next.BombPickupX = 9, next.BombPickupY = 9;
    }
    game.CaptureNow();
    ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
    const std::vector<CityEntry> city = game->City().Entries();
    const std::string compare = game->Compare().Text();
    const std::int64_t frame = s.PlayerFrame.Value();

    game.EndPause();
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    EXPECT_EQ(Player(s), (Cell{7, 13}));
    EXPECT_EQ(Cop1(s), (Cell{1, 1}));
    EXPECT_EQ(Cop2(s), (Cell{26, 1}));
    EXPECT_EQ(Fighter(s), (Cell{26, 12}));
    EXPECT_EQ(game->Controls().Grid.left, -216);
    EXPECT_EQ(game->Controls().Grid.top, -200);
    EXPECT_EQ(game->City().Entries(), city);
    EXPECT_EQ(game->Compare().Text(), compare);
    EXPECT_EQ(s.Score.Value(), 1230);
    EXPECT_EQ(s.Weapon, 3);
    EXPECT_EQ(s.LighterAmmo, 2);
    EXPECT_EQ(s.BombAmmo, 5);
    EXPECT_EQ((Cell{s.LighterPickupX, s.LighterPickupY}), (Cell{5, 6}));
    EXPECT_EQ((Cell{s.BombPickupX, s.BombPickupY}), (Cell{9, 9}));
    EXPECT_EQ(s.PlayerFrame.Value(), frame);
    EXPECT_EQ(s.Lives, 2);

    game.NextStep();
    EXPECT_EQ(Fighter(s), (Cell{25, 13}));  // still heading for the fire at (4, 20)
}

// Three captures lead back to play; the fourth, with no life left, to the name entry.
TEST(Capture, FourthCaptureEndsTheGame) {
    struct Case {
        Int16 lives;
        Mode after;
    };
    const Case captures[] = {{2, Mode::Playing}, {1, Mode::Playing}, {0, Mode::Playing}, {-1, Mode::NameEntry}};
    ActorGame game;
    for (const Case& c : captures) {
        game.CaptureNow();
        ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
        EXPECT_EQ(game->State().Lives, c.lives);
        game.EndPause();
        EXPECT_EQ(game->CurrentMode(), c.after) << c.lives;
    }
    EXPECT_EQ(game.Effects("Lose.aux"), 4);
}
