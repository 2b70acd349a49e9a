// SPDX-License-Identifier: MIT
// The tests' one way into the game window's insides. A test sets up a state through the
// scenario builders here (or, for a table of cases, through the mutable views) and then
// acts through the window's public events; the few procedures that tests call alone are
// reached here too, so that the window's public interface stays the events and views.
#pragma once
#include "rules/game_window.h"

class GameWindowAccess {
public:
    static GameState& State(GameWindow& w) { return w.state_; }
    static CityList& City(GameWindow& w) { return w.city_; }
    static OccupancyText& Compare(GameWindow& w) { return w.compare_; }
    static WindowControls& Controls(GameWindow& w) { return w.controls_; }
    static TimerBank& Timers(GameWindow& w) { return w.timers_; }
    static MenuChecks& Menu(GameWindow& w) { return w.menu_; }

    static void StartGame(GameWindow& w) { w.StartGame(); }
    static void DrawBuildings(GameWindow& w, Int16 layer) { w.DrawBuildings(layer); }
    static void BurnBuilding(GameWindow& w) { w.BurnBuilding(); }
    static void ClearMap(GameWindow& w) { w.ClearMap(); }
    static void FreezeGame(GameWindow& w) { w.FreezeGame(); }
    static void UpdateHighScore(GameWindow& w) { w.UpdateHighScore(); }
    static void PlayEffect(GameWindow& w, const std::string& file) { w.PlayEffect(file); }
};
