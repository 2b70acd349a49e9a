// SPDX-License-Identifier: MIT
// The one way past the game window's events left to the tests: a drawing pass of the city
// alone, which no event runs without the rest of a frame. Every state a test needs it sets
// through a snapshot (TestGame::Edit, rules/game_snapshot.h).
#pragma once
#include "rules/game_window.h"

class GameWindowAccess {
public:
    static void ClearMap(GameWindow& w) { w.ClearMap(); }
    static void DrawBuildings(GameWindow& w, Int16 layer) { w.DrawBuildings(layer); }
};
