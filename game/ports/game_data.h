// SPDX-License-Identifier: MIT
// The files the game reads beside the program, so that a copy without them says at start
// what is missing and where it looked, instead of playing on in silence.
#pragma once
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// One line for each kind of data that is missing in whole or in part: the tunes in Music/,
// the effects in Sounds/, the score table at `table` (where the game reads it). Empty when
// everything is there.
std::vector<std::string> MissingDataLines(const std::string& folder, const std::string& table,
                                          const std::function<bool(const std::string&)>& isFile);

// The same, with the reason each file cannot be used (empty when it can): what is not there
// is missing; a tune or effect that is there but is no readable plain file (a folder, a pipe,
// a link loop) gets a line of its own naming why. A table of that kind is left to the
// table's own read, which names why.
std::vector<std::string> DataProblemLines(const std::string& folder, const std::string& table,
                                          const std::function<std::error_code(const std::string&)>& problem);

// Whether the path is a regular file (a folder of that name does not count).
bool IsRegularFile(const std::string& path);
// Why the path is not a readable plain file, checked without blocking; empty when it is.
std::error_code PlainFileProblem(const std::string& path);
