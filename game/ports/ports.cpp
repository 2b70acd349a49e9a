// SPDX-License-Identifier: MIT
// Small helpers shared by the ports.
#include "ports/ports.h"

#include <algorithm>

// Maps each window to its designed name; the empty string after the switch only covers a value
// outside the four enumerators.
const char* SideWindowName(SideWindow window) {
    switch (window) {
    case SideWindow::About: return "Form2";
    case SideWindow::Story: return "Form3";
    case SideWindow::HighScores: return "Form4";
    case SideWindow::HowToPlay: return "Form5";
    }
    return "";
}

// The folder is prepended unchanged, so "/opt/game" with "\Music\Game.xfm" gives
// "/opt/game/Music/Game.xfm" on non-Windows systems.
std::string ProgramPath(const std::string& folder, const std::string& relative) {
    std::string tail = relative;
#ifndef _WIN32
    std::replace(tail.begin(), tail.end(), '\\', '/');
#endif
    return folder + tail;
}
