// SPDX-License-Identifier: MIT
// The File menu's switches and the Help menu's side windows.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_ports.h"

namespace {
// The rest of the loading sequence, after the window load.
void FinishLoading(TestGame& game) {
    while (game->CurrentMode() != Mode::TitleMenu && game->Now() < 1000) game->AdvanceBy(10);
}

// Starting from the title, each click flips only its own check and leaves the others, including
// Turbo, as they were. The FPS label is visible exactly while the FPS check is on.
TEST(Menus, SwitchesToggleTheirCheckMarks) {
    TestGame game;
    game.LoadToTitle();
    struct Step {
        MenuItem item;
        MenuChecks after;
        bool fpsShown;
    };
    const std::vector<Step> steps{
        {MenuItem::SoundMenu, {false, true, false, false}, false},
        {MenuItem::MusicMenu, {false, false, false, false}, false},
        {MenuItem::FPSMenu, {false, false, false, true}, true},
        {MenuItem::SoundMenu, {true, false, false, true}, true},
        {MenuItem::MusicMenu, {true, true, false, true}, true},
        {MenuItem::FPSMenu, {true, true, false, false}, false},
    };
    for (const Step& step : steps) {
        game->MenuClick(step.item);
        const MenuChecks& m = game->Menu();
        EXPECT_EQ((std::vector<bool>{m.SoundMenu, m.MusicMenu, m.TurboMenu, m.FPSMenu}),
                  (std::vector<bool>{step.after.SoundMenu, step.after.MusicMenu, step.after.TurboMenu,
                                     step.after.FPSMenu}))
            << MenuItemName(step.item);
        EXPECT_EQ(game->Controls().FPSLabel.visible, step.fpsShown) << MenuItemName(step.item);
    }
}

// Turbo works even while loading, with the frame timer off. The interval of 1 survives the New
// click and the game start. Clicking Turbo again during play restores the 34 ms interval,
// reschedules the next frame from the current time, and clears the check.
TEST(Menus, TurboSwitchesTheFrameIntervalInAnyModeAndOutlastsReset) {
    TestGame game;
    game->WindowLoad();
    game->MenuClick(MenuItem::TurboMenu);  // while loading, the frame timer off
    EXPECT_EQ(game->Timers().Interval(Timer::Frame), 1);
    EXPECT_TRUE(game->Menu().TurboMenu);
    FinishLoading(game);
    game->MenuClick(MenuItem::NewMenu);
    game.StartGameFromTitle();
    EXPECT_EQ(game->Timers().Interval(Timer::Frame), 1);
    EXPECT_EQ(game->Timers().Due(Timer::Frame), game->Now() + 10);  // the platform's floor
    game->MenuClick(MenuItem::TurboMenu);  // during play
    EXPECT_EQ(game->Timers().Interval(Timer::Frame), 34);
    EXPECT_EQ(game->Timers().Due(Timer::Frame), game->Now() + 34);
    EXPECT_FALSE(game->Menu().TurboMenu);
}

// Each Help item is clicked while loading, at the title and in play. Every click asks for its
// window, so the expected list holds the four windows three times in click order, and the clicks
// leave the game in play.
TEST(Menus, HelpItemsAskForTheirWindowsInEveryMode) {
    TestGame game;
    game->WindowLoad();
    const std::vector<std::pair<MenuItem, SideWindow>> items{
        {MenuItem::AboutMenu, SideWindow::About}, {MenuItem::StoryMenu, SideWindow::Story},
        {MenuItem::HighScoreMenu, SideWindow::HighScores}, {MenuItem::GameMenu, SideWindow::HowToPlay}};
    std::vector<SideWindow> expected;
    // Appends to expected in the same order as the clicks, so the comparison also checks the order
    // of the requests.
    auto clickAll = [&] {
        for (const auto& [item, window] : items) {
            game->MenuClick(item);
            expected.push_back(window);
        }
    };
    clickAll();
    FinishLoading(game);
    clickAll();
    game.StartGameFromTitle();
    clickAll();
    EXPECT_EQ(game.windows.shown, expected);
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
}
}  // namespace
