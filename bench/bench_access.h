// SPDX-License-Identifier: MIT
// The benchmarks' way into the game window: a game started at once, a city filled to the
// full, and one drawing pass measured alone. Only what the measurements need.
#pragma once
#include "rules/game_window.h"

class GameWindowBenchAccess {
public:
    static void StartGame(GameWindow& w) { w.StartGame(); }
    static CityList& City(GameWindow& w) { return w.city_; }
    static OccupancyText& Compare(GameWindow& w) { return w.compare_; }
    static void DrawBuildings(GameWindow& w, Int16 layer) { w.DrawBuildings(layer); }
};
