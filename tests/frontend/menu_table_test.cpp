// SPDX-License-Identifier: MIT
// The menu bar as every window builds it: the items in the desktop's order with their
// captions, shortcuts and check marks, and the keys that reach an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/menu_table.h"

namespace {
// Turns a heading into one string per entry: "-" for a separator, otherwise the item's name, a
// space and the caption, then a tab and the shortcut if there is one, then " [check]" if
// checkable. For example, the Reset entry gives "NewMenu &Reset\tF2".
std::vector<std::string> Shown(const MenuHeading& heading) {
    std::vector<std::string> items;
    for (const MenuEntry& entry : heading.entries) {
        if (entry.separator) {
            items.push_back("-");
            continue;
        }
        std::string item = std::string(MenuItemName(entry.item)) + " " + entry.caption;
        // An empty shortcut string means there is none; the pointer is dereferenced, so every
        // entry must have one.
        if (*entry.shortcut != '\0') item += std::string("\t") + entry.shortcut;
        if (entry.checkable) item += " [check]";
        items.push_back(item);
    }
    return items;
}
}  // namespace

TEST(MenuTable, HoldsTheDesktopMenusInTheirOrder) {
    const std::vector<MenuHeading>& menus = GameMenus();
    // Exactly two headings, File then Help; the indexes below depend on that order.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_STREQ(menus[0].caption, "&File");
    EXPECT_EQ(Shown(menus[0]), (std::vector<std::string>{"NewMenu &Reset\tF2", "-", "SoundMenu Enabled Sound [check]",
                                                         "MusicMenu Enable Music [check]", "-", "TurboMenu Turbo Mode [check]",
                                                         "FPSMenu Show FPS [check]", "-", "QuitMenu &Quit\tCtrl+Q"}));
    EXPECT_STREQ(menus[1].caption, "&Help");
    EXPECT_EQ(Shown(menus[1]), (std::vector<std::string>{"AboutMenu About", "-", "StoryMenu Story", "HighScoreMenu High Score",
                                                         "-", "GameMenu How to Play\tF1"}));
}

// Each shortcut has to match both its key and its Ctrl state: Q without Ctrl, or F1 and F2 with
// it, reach nothing.
TEST(MenuTable, ShortcutsReachTheirItemsAndNoOtherKeyDoes) {
    const struct {
        int key;
        bool ctrl;
        std::optional<MenuItem> item;
    } cases[] = {
        {Key::F2, false, MenuItem::NewMenu}, {Key::F1, false, MenuItem::GameMenu}, {'Q', true, MenuItem::QuitMenu},
        {'Q', false, std::nullopt},          {Key::F2, true, std::nullopt},        {Key::F1, true, std::nullopt},
        {Key::F11, false, std::nullopt},     {'P', false, std::nullopt},           {Key::Ctrl, true, std::nullopt},
        {Key::Left, false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuShortcut(c.key, c.ctrl), c.item) << c.key << (c.ctrl ? " with Ctrl" : "");
    // Every shortcut the table shows is one the keys reach.
    for (const MenuHeading& heading : GameMenus())
        for (const MenuEntry& entry : heading.entries) {
            // Separators and entries without a shortcut have no key to test.
            if (entry.separator || *entry.shortcut == '\0') continue;
            const std::string shortcut = entry.shortcut;
            // Reads the shown text back into a key: "Ctrl+Q" drops its five-character prefix and
            // leaves 'Q' with Ctrl held. "F1" and "F2" map to their key codes, and anything else
            // uses its first character.
            const bool ctrl = shortcut.rfind("Ctrl+", 0) == 0;
            const std::string key = ctrl ? shortcut.substr(5) : shortcut;
            const int code = key == "F1" ? Key::F1 : key == "F2" ? Key::F2 : key[0];
            EXPECT_EQ(MenuShortcut(code, ctrl), entry.item) << shortcut;
        }
}

TEST(MenuTable, CheckMarksFollowTheMenuState) {
    MenuChecks checks;
    checks.SoundMenu = false;
    checks.MusicMenu = true;
    checks.TurboMenu = true;
    checks.FPSMenu = false;
    EXPECT_EQ(MenuChecked(checks, MenuItem::SoundMenu), false);
    EXPECT_EQ(MenuChecked(checks, MenuItem::MusicMenu), true);
    EXPECT_EQ(MenuChecked(checks, MenuItem::TurboMenu), true);
    EXPECT_EQ(MenuChecked(checks, MenuItem::FPSMenu), false);
    // Exactly the checkable items carry a mark.
    for (const MenuHeading& heading : GameMenus())
        for (const MenuEntry& entry : heading.entries)
            if (!entry.separator) {
                // MenuChecked gives a value for each checkable item and none for the others.
                EXPECT_EQ(MenuChecked(checks, entry.item).has_value(), entry.checkable) << entry.caption;
            }
    // The ampersand marking a caption's access key is dropped; a caption without one comes back
    // unchanged.
    EXPECT_EQ(PlainCaption("&Reset"), "Reset");
    EXPECT_EQ(PlainCaption("How to Play"), "How to Play");
}
