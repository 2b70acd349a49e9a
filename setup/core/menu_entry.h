// SPDX-License-Identifier: MIT
// The desktop menu entry that a Linux desktop reads to list the installed game.
#pragma once
#include <filesystem>
#include <string>

// The entry's file name in the user's applications folder.
inline constexpr const char* MenuEntryName = "emberquiver.desktop";

// An entry that starts the game at its real path, in its own folder. The path comes from the
// user's choice of drive root, so it is quoted and escaped: no character of it can turn into
// a second argument, a field code or a shell word.
std::string MenuEntryText(const std::filesystem::path& game);

// The path as one quoted argument of an Exec line, with the file's string escapes applied.
std::string ExecArgument(const std::string& path);
