// SPDX-License-Identifier: MIT
// The files the game reads beside the program, so that a copy without them says at start
// what is missing and where it looked, instead of playing on in silence.
#pragma once
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// One line for each kind of data that is missing in whole or in part: the tunes in Music/,
// the effects in Sounds/, the score table at `table` (where the game reads it); `problem`
// says why a file cannot be used (empty when it can). What is not there is missing; a tune or
// effect that is there but is no readable plain file (a folder, a pipe, a link loop) gets a
// line of its own naming why. A table of that kind is left to the table's own read, which
// names why. Empty when everything is there. Every window reports with this at start.
std::vector<std::string> DataProblemLines(const std::string& folder, const std::string& table,
                                          const std::function<std::error_code(const std::string&)>& problem);

// Why the path is not a readable plain file, checked without blocking; empty when it is.
std::error_code PlainFileProblem(const std::string& path);
