// SPDX-License-Identifier: MIT
// The files the game reads beside the program, so that a copy without them says at start
// what is missing and where it looked, instead of playing on in silence.
#pragma once
#include <functional>
#include <string>
#include <vector>

// One line for each kind of data that is missing in whole or in part: the tunes in Music/,
// the effects in Sounds/, the score table at `table` (where the game reads it). Empty when
// everything is there.
std::vector<std::string> MissingDataLines(const std::string& folder, const std::string& table,
                                          const std::function<bool(const std::string&)>& isFile);

// Whether the path is a regular file (a folder of that name does not count).
bool IsRegularFile(const std::string& path);
