// SPDX-License-Identifier: MIT
// The game window's whole state as one value: GameWindow::Snapshot() takes it, Restore() puts
// it back, and what follows a restore is what would have followed the moment it was taken.
// Its text form is written from the field tables (kGameStateFields, kControlFields), one
// field a line, so a saved game reads like the dump and a field can be changed by its name.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clock/timers.h"
#include "model/city_list.h"
#include "model/controls.h"
#include "model/picture.h"
#include "rules/game_state.h"

// One drawing on the map picture, by its sprite set's catalogue name and image number (from 1).
struct SnapshotDrawing {
    std::string set;
    int index = 1;
    int x = 0;
    int y = 0;
    DrawStyle style = DrawStyle::Transparent;

    bool operator==(const SnapshotDrawing&) const = default;
};

struct GameSnapshot {
    GameState state;
    CityList city;
    OccupancyText compare;
    WindowControls controls;
    TimerBank timers;  // the eleven timers and the virtual clock's time; due times on that clock
    MenuChecks menu;
    std::vector<SnapshotDrawing> drawings;  // the map picture: the clean map and these, in order
    std::string highscore;                  // the score file's text as the game last read or wrote it
    bool ended = false;
    bool mapRefresh = false;  // a draw asked the window to show the map at once
    std::string random;       // the random source's state (RandomSource::SavedState); empty: left alone

    // A field of GameState by the name the dump gives it; false for no such field or a value
    // that is not one of the field's (a whole number, or "empty" for an empty Variant).
    bool SetField(const std::string& name, const std::string& value);
};

// The text form: a first line naming the format, then "name value" lines, then "end".
std::string SnapshotText(const GameSnapshot& snapshot);
// Reads the text form back; on a fault returns false and says which line and why.
bool ParseSnapshot(const std::string& text, GameSnapshot& snapshot, std::string& error);

// Texts as the snapshot writes them: in double quotes, with \\, \", \n, \r, \t and \xHH for
// the other control bytes; every other byte as it is.
std::string QuoteSnapshotText(const std::string& text);
// Reads a quoted text at `at` and moves `at` past it; false when there is none.
bool UnquoteSnapshotText(const std::string& line, std::size_t& at, std::string& text);
