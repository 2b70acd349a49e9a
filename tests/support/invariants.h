// SPDX-License-Identifier: MIT
// What must hold of the game window between any two events and after every tick, whatever
// the player did: the city and its occupancy text in step, every field within the values
// the game gives it, the running timers forming one of the modes, and the camera following
// the player during play. A test or the soak calls Violations() and fails on any line.
#pragma once
#include <string>
#include <vector>

#include "rules/game_window.h"

// Every broken rule, one line each naming the field or rule and the value found; empty
// when all hold.
std::vector<std::string> Violations(const GameWindow& window);
