// SPDX-License-Identifier: MIT
// Reading a whole data file of the game (a tune, an effect) safely: only a plain file is
// read, only up to a size cap, and a read error is an answer, never an exception.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Tunes and effects are a few kilobytes; a file far larger is not one of ours.
inline constexpr std::uintmax_t kDataFileCap = 16 * 1024 * 1024;

// The file's bytes, or nothing when it is missing, not a plain file (a folder, a pipe, a
// device), larger than `cap`, or cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t cap = kDataFileCap);
