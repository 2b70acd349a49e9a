// SPDX-License-Identifier: MIT
// The game window's menus, as the desktop windows have always shown them.
#include "frontend/menu_table.h"

#include <string>

// The table is built once on the first call and returned by reference. Entries written {true} are
// separators, and '&' marks a caption's access letter. FrontDoor walks this order when it lists
// check changes.
const std::vector<MenuHeading>& GameMenus() {
    static const std::vector<MenuHeading> menus{
        {"&File",
         {{false, MenuItem::NewMenu, "&Reset", "F2", false},
          {true},
          {false, MenuItem::SoundMenu, "Enabled Sound", "", true},
          {false, MenuItem::MusicMenu, "Enable Music", "", true},
          {true},
          {false, MenuItem::TurboMenu, "Turbo Mode", "", true},
          {false, MenuItem::FPSMenu, "Show FPS", "", true},
          {true},
          {false, MenuItem::QuitMenu, "&Quit", "Ctrl+Q", false}}},
        {"&Help",
         {{false, MenuItem::AboutMenu, "About", "", false},
          {true},
          {false, MenuItem::StoryMenu, "Story", "", false},
          {false, MenuItem::HighScoreMenu, "High Score", "", false},
          {true},
          {false, MenuItem::GameMenu, "How to Play", "F1", false}}},
    };
    return menus;
}

std::optional<MenuItem> MenuShortcut(int virtualKey, bool ctrl) {
    // With Ctrl only Q counts. F2 and F1 count only without Ctrl, so Ctrl+F2 gives none.
    if (ctrl) return virtualKey == 'Q' ? std::optional(MenuItem::QuitMenu) : std::nullopt;
    if (virtualKey == Key::F2) return MenuItem::NewMenu;
    if (virtualKey == Key::F1) return MenuItem::GameMenu;
    return std::nullopt;
}

// Only the four checkable items have a mark. Every other item gives none, which the menu sync
// skips.
std::optional<bool> MenuChecked(const MenuChecks& checks, MenuItem item) {
    switch (item) {
    case MenuItem::SoundMenu: return checks.SoundMenu;
    case MenuItem::MusicMenu: return checks.MusicMenu;
    case MenuItem::TurboMenu: return checks.TurboMenu;
    case MenuItem::FPSMenu: return checks.FPSMenu;
    default: return std::nullopt;
    }
}

// Every '&' is removed, so "&Reset" becomes "Reset" and "&&" leaves nothing. `caption` must point
// to a terminated string.
std::string PlainCaption(const char* caption) {
    std::string plain;
    for (const char* c = caption; *c != '\0'; ++c)
        if (*c != '&') plain += *c;
    return plain;
}
