// SPDX-License-Identifier: MIT
// The counters around the viewport, brought up to date by the HUD tick.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/test_ports.h"

namespace {
// One HUD tick after a change to the game state; then what the labels show.
struct HudStep {
    const char* what;
    std::function<void(GameState&, WindowControls&)> change;
    std::string ammo;
    std::string score;
};

// A game loaded to the title and started for each test, so every HUD tick below runs on a game in
// play.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadToTitle();
        game.StartGameFromTitle();
    }
    // Each step changes the state or controls inside its own block, so the edit is closed before
    // the HUD tick runs, and then both captions are checked. Steps share one game, so each starts
    // from what the previous steps left.
    void Run(const std::vector<HudStep>& steps) {
        for (const HudStep& step : steps) {
            {
                auto edit = game.Edit();
                step.change(edit->state, edit->controls);
            }
            game->TimerTick(Timer::Hud);
            EXPECT_EQ(game->Controls().Ammo.caption, step.ammo) << step.what;
            EXPECT_EQ(game->Controls().ScoreLabel.caption, step.score) << step.what;
        }
    }
    TestGame game;
};

// The steps show the rules in sequence. Lighter and bomb charges show at least two digits, so 6
// gives "06" and 101 gives "101". The match leaves the ammo caption as it was: "99" at first, and
// later the "06" of the lighter. The score pads to seven digits and grows to eight when needed. In
// the last step, captions already equal in number to the values ("6" for 6, "30" for 30) are left
// unpadded.
TEST_F(Hud, ChargesAndScoreTexts) {
    Run({
        {"the match keeps the design text", [](GameState&, WindowControls&) {}, "99", "0000000"},
        {"lighter with 6", [](GameState& s, WindowControls&) { s.Weapon = 2; }, "06", "0000000"},
        {"bomb with 3", [](GameState& s, WindowControls&) { s.Weapon = 3; }, "03", "0000000"},
        {"back to the lighter", [](GameState& s, WindowControls&) { s.Weapon = 2; }, "06", "0000000"},
        {"match leaves the text", [](GameState& s, WindowControls&) { s.Weapon = 1; s.LighterAmmo = 0; }, "06", "0000000"},
        {"lighter with 0", [](GameState& s, WindowControls&) { s.Weapon = 2; }, "00", "0000000"},
        {"ten charges", [](GameState& s, WindowControls&) { s.LighterAmmo = 10; }, "10", "0000000"},
        {"three digits", [](GameState& s, WindowControls&) { s.LighterAmmo = 101; }, "101", "0000000"},
        {"score 30", [](GameState& s, WindowControls&) { s.Score = 30; }, "101", "0000030"},
        {"seven digits", [](GameState& s, WindowControls&) { s.Score = 1234567; }, "101", "1234567"},
        {"eight digits", [](GameState& s, WindowControls&) { s.Score = 10000000; }, "101", "10000000"},
        {"compared as numbers", [](GameState& s, WindowControls& c) {
             s.LighterAmmo = 6; c.Ammo.caption = "6"; s.Score = 30; c.ScoreLabel.caption = "30"; },
         "6", "30"},
    });
}

// A score of 4250 shows as "0004250". A New click followed by a fresh start brings the label back
// to seven zeros on the next tick, so the score is zeroed by the new game.
TEST_F(Hud, NewGameAfterAScoreShowsZeros) {
    game.Edit()->state.Score = 4250;
    game->TimerTick(Timer::Hud);
    ASSERT_EQ(game->Controls().ScoreLabel.caption, "0004250");
    game->MenuClick(MenuItem::NewMenu);
    game.StartGameFromTitle();
    game->TimerTick(Timer::Hud);
    EXPECT_EQ(game->Controls().ScoreLabel.caption, "0000000");
}

// The cases run in order on one game. With lives 3 down to 0, that many life icons show. Weapons 1
// to 3 each show one icon, and Infin shows only with the match, Ammo with the others. Lives -1
// with weapon 0, and weapon 4, leave the weapon icons as the bomb case set them.
TEST_F(Hud, IconsFollowLivesAndWeapon) {
    struct Case {
        Int16 lives, weapon;
        bool life1, life2, life3, match, lighter, bomb, infin, ammo;
    };
    const std::vector<Case> cases{
        {3, 1, true, true, true, true, false, false, true, false},
        {2, 2, true, true, false, false, true, false, false, true},
        {1, 3, true, false, false, false, false, true, false, true},
        {0, 3, false, false, false, false, false, true, false, true},
        {-1, 0, false, false, false, false, false, true, false, true},  // other values change nothing
        {3, 4, true, true, true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        game.Edit()->state.Lives = c.lives;
        game.Edit()->state.Weapon = c.weapon;
        game->TimerTick(Timer::Hud);
        const WindowControls& k = game->Controls();
        const std::vector<bool> shown{k.Life1.visible, k.Life2.visible, k.Life3.visible, k.Match.visible,
                                      k.Lighter.visible, k.Bomb.visible, k.Infin.visible, k.Ammo.visible};
        EXPECT_EQ(shown, (std::vector<bool>{c.life1, c.life2, c.life3, c.match, c.lighter, c.bomb, c.infin, c.ammo}))
            << "lives " << c.lives << " weapon " << c.weapon;
    }
}

// The first tick at 1000 ms shows the label with no digits. At 2000 ms it shows the 29 frames set
// in between and resets the count to 0, not to empty. The tick at 3000 ms therefore shows "FPS:
// 0".
TEST(FrameRate, FirstTickHasNoDigitsThenCountsFrames) {
    TestGame game;
    game->WindowLoad();
    game->AdvanceTo(1000);
    EXPECT_EQ(game->Controls().FPSLabel.caption, "FPS: ");
    game.Edit()->state.FrameCount = 29;
    game->AdvanceTo(2000);
    EXPECT_EQ(game->Controls().FPSLabel.caption, "FPS: 29");
    EXPECT_EQ(game->State().FrameCount.Value(), 0);
    EXPECT_FALSE(game->State().FrameCount.Empty());
    game->AdvanceTo(3000);
    EXPECT_EQ(game->Controls().FPSLabel.caption, "FPS: 0");
}
}  // namespace
