// SPDX-License-Identifier: MIT
// The game window's menu bar as data, once for every window: the two menus, their items in
// order with their captions, shortcuts and check marks, and the keys that reach an item
// from the keyboard. A window builds its native menus from this table.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/controls.h"

struct MenuEntry {
    bool separator = false;
    MenuItem item = MenuItem::NewMenu;  // unless a separator
    const char* caption = "";            // '&' before the access letter
    const char* shortcut = "";           // as shown beside the caption ("F2", "Ctrl+Q"); empty: none
    bool checkable = false;
};

struct MenuHeading {
    const char* caption;  // '&' before the access letter
    std::vector<MenuEntry> entries;
};

// File, then Help.
const std::vector<MenuHeading>& GameMenus();

// The virtual keys of the function keys the menus and the window take.
namespace Key {
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F11 = 122;
}  // namespace Key

// The item a key reaches from anywhere in the game's window: F2 Reset, Ctrl+Q Quit, F1 How
// to Play; none for every other key (the key then goes to the game).
std::optional<MenuItem> MenuShortcut(int virtualKey, bool ctrl);

// Whether the item carries a check mark now (none: it never does).
std::optional<bool> MenuChecked(const MenuChecks& checks, MenuItem item);

// The caption without its access mark ("&Reset" -> "Reset").
std::string PlainCaption(const char* caption);
