// SPDX-License-Identifier: MIT
// The game's options, defined once for every window of the game. A window whose tunes are
// played by the system (Windows) has no synthesiser of the game's own to give a soundfont or
// to let talk, so it neither lists nor takes those two options.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

struct GameOptions {
    std::optional<std::uint32_t> seed;  // none: the system's
    std::string record;                 // UTF-8; empty: no recording
    std::string soundfont;
    bool verbose = false;
    int scale = 0;  // 0: what suits the screen
    bool fullscreen = false;
    bool noSound = false;
    bool noMusic = false;
};

inline constexpr int kMaxGameScale = 6;

// The game's name and line for --help and --version, under the command the user typed.
ProgramInfo GameProgramInfo(const std::string& command);

// What reading the command line decided: run with `options`, or leave with the outcome's
// exit status after showing its texts.
struct GameOptionsRead {
    GameOptions options;
    ParseOutcome outcome;
};

// `arguments` with the program's name first, in UTF-8; `ownSynthesiser`: the game plays its
// tunes with its own synthesiser (--soundfont and --verbose are then its options).
GameOptionsRead ReadGameOptions(const std::vector<std::string>& arguments, const ProgramInfo& info, bool ownSynthesiser);
