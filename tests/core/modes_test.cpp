// The loading sequence, the title screen and the start of a game.
#include <gtest/gtest.h>

#include "support/test_ports.h"

TEST(Loading, ReachesTheTitleWithTheBarFull) {
    TestGame game;
    game.LoadToTitle();
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_DOUBLE_EQ(game->Controls().LoadBar.width, 195.0);
    EXPECT_FALSE(game->Controls().LoadingScreen.visible);
}
