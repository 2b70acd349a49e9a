// SPDX-License-Identifier: MIT
// The view at the map's edges: scenery instead of black, and the figure whole.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/view_decor.h"
#include "support/scenarios.h"

namespace {
struct Walk {
    const char* where;
    int key1, presses1, key2, presses2;
};

// The view as the window would show it, and its window on the map.
struct ViewShot {
    Picture pixels{kViewWidth, kViewHeight};
    MapRect view;
};

ViewShot Shoot(TestGame& game) {
    ViewDecor decor;
    decor.Observe(*game);
    ViewShot shot;
    shot.view = {-game->Controls().Grid.left, -game->Controls().Grid.top, kViewWidth, kViewHeight};
    decor.Paint(game->Canvas(), {shot.pixels.pixels.data(), kViewWidth, shot.view.left, shot.view.top, kViewWidth,
                                 kViewHeight});
    return shot;
}

const DrawOp* PlayerDrawing(const GameWindow& game) {
    for (const DrawOp& op : game.Canvas().Operations())
        for (const Sprite& image : TestPictures().Player.images)
            if (op.sprite == &image) return &op;
    return nullptr;
}
}  // namespace

// At every corner and along the last row the camera looks past the map; what lies there is
// scenery, never black, and the player's figure shows whole, the part below the map's
// picture included.
TEST(ViewAtTheEdges, ShowsSceneryAndTheWholeFigure) {
    const Walk walks[] = {
        {"bottom left", Key::Down, 16, Key::Left, 7},  {"bottom right", Key::Down, 16, Key::Right, 8},
        {"top left", Key::Up, 12, Key::Left, 7},       {"top right", Key::Up, 12, Key::Right, 8},
        {"row 29", Key::Down, 16, Key::Right, 0},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.where);
        TestGame game;
        scenario::Playing(game);
        for (int i = 0; i < walk.presses1; ++i) game->KeyDown(walk.key1);
        for (int i = 0; i < walk.presses2; ++i) game->KeyDown(walk.key2);
        // The pursuers far off, so that nothing stands in front of the player.
        {
            auto edit = game.Edit();
            edit->state.Cop1X = edit->state.Cop2X = edit->state.FighterX = 40;
        }
        scenario::NextTick(game, Timer::Frame);
        const ViewShot shot = Shoot(game);

        int beyond = 0, black = 0;
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x) {
                const int mx = shot.view.left + x, my = shot.view.top + y;
                if (mx >= 0 && mx < kMapWidth && my >= 0 && my < kMapHeight) continue;
                ++beyond;
                if (shot.pixels.At(x, y) == kBlack) ++black;
            }
        EXPECT_GT(beyond, 1000) << "the view looks past the map here";
        EXPECT_EQ(black, 0);

        const DrawOp* player = PlayerDrawing(*game);
        ASSERT_NE(player, nullptr);
        const Picture& figure = player->sprite->Image();
        int shown = 0, wrong = 0;
        for (int y = 0; y < figure.height; ++y)
            for (int x = 0; x < figure.width; ++x) {
                if (figure.At(x, y) == kMagenta) continue;
                const int vx = player->x + x - shot.view.left, vy = player->y + y - shot.view.top;
                ASSERT_TRUE(vx >= 0 && vy >= 0 && vx < kViewWidth && vy < kViewHeight);
                ++shown;
                if (shot.pixels.At(vx, vy) != figure.At(x, y)) ++wrong;
            }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(wrong, 0) << "of " << shown << " pixels of the figure";
    }
}

// Inside the map the view is the game's own picture, pixel for pixel.
TEST(ViewAtTheEdges, InsideTheMapIsTheGamesPicture) {
    TestGame game;
    scenario::Playing(game);
    scenario::NextTick(game, Timer::Frame);
    Picture part(100, 80);
    ViewDecor().Paint(game->Canvas(), {part.pixels.data(), 100, 300, 250, 100, 80});
    int differ = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) differ += part.At(x, y) != game->Grid().At(300 + x, 250 + y);
    EXPECT_EQ(differ, 0);
}
