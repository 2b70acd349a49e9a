// SPDX-License-Identifier: MIT
// The game's command line on Windows: the same options as on Linux.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    std::optional<std::uint32_t> seed;
    std::wstring record;
    bool soundfont = false;  // given, and ignored: Windows' own synthesiser plays the tunes
    int scale = 0;           // 0: what suits the screen
    bool fullscreen = false;
    bool noSound = false;
    bool noMusic = false;
};

// What reading the command line decided: run, or leave with `exitCode` after showing
// `output` (help, version) or `error` (a usage error).
struct OptionsOutcome {
    GameOptions options;
    std::optional<int> exitCode;
    std::string output;
    std::string error;
};

// `arguments` without the program's name, as UTF-8; `command` is how messages name it.
OptionsOutcome ReadGameOptions(const std::vector<std::string>& arguments, const std::string& command);
