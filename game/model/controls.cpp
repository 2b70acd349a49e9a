// SPDX-License-Identifier: MIT
// Menu item names, as the menu bar is designed and as scripts spell them.
#include "model/controls.h"

#include <array>
#include <utility>

namespace {
// There are ten pairs, one per MenuItem value, each spelled exactly as its enumerator. Both
// lookups below scan this table in order.
constexpr std::array<std::pair<MenuItem, const char*>, 10> kMenuNames{{
    {MenuItem::NewMenu, "NewMenu"}, {MenuItem::SoundMenu, "SoundMenu"},
    {MenuItem::MusicMenu, "MusicMenu"}, {MenuItem::TurboMenu, "TurboMenu"},
    {MenuItem::FPSMenu, "FPSMenu"}, {MenuItem::QuitMenu, "QuitMenu"},
    {MenuItem::AboutMenu, "AboutMenu"}, {MenuItem::StoryMenu, "StoryMenu"},
    {MenuItem::HighScoreMenu, "HighScoreMenu"}, {MenuItem::GameMenu, "GameMenu"},
}};
}  // namespace

// This is a linear scan. An item missing from the table gives an empty string, not nullptr.
const char* MenuItemName(MenuItem item) {
    for (const auto& [value, name] : kMenuNames)
        if (value == item) return name;
    return "";
}

// The match is exact and case-sensitive. On failure `item` is left untouched and false is
// returned.
bool MenuItemFromName(const std::string& name, MenuItem& item) {
    for (const auto& [value, text] : kMenuNames)
        if (name == text) { item = value; return true; }
    return false;
}
