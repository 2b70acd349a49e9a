// SPDX-License-Identifier: MIT
// What each visible control of the game window shows: the shell copies this onto its
// widgets after every event, the simulator dumps it.
#pragma once
#include <array>
#include <string>

struct Control {
    bool visible = false;
    std::string caption;
    int left = 0;
    int top = 0;
    double width = 0;  // the loading bar grows by fractions of a pixel
    int height = 0;

    bool operator==(const Control&) const = default;
};

struct WindowControls {
    Control Grid{true, "", -216, -200, 641, 602};
    Control LoadingScreen{true, "", 187, 52, 225, 289};
    Control LoadBar{true, "", 16, 136, 0, 33};
    Control LoadingLabel{true, "Loading", 56, 8, 0, 0};
    Control ScoreText{false, "SCORE", 232, 72, 56, 21};
    Control ScoreBack{false, "", 296, 69, 73, 20};
    Control ScoreLabel{false, "0000000", 297, 68, 73, 25};
    Control Life1{false, "", 220, 312, 19, 17};
    Control Life2{false, "", 240, 312, 19, 17};
    Control Life3{false, "", 260, 312, 19, 17};
    Control Match{false, "", 312, 306, 29, 26};
    Control Lighter{false, "", 312, 306, 29, 26};
    Control Bomb{false, "", 312, 306, 29, 26};
    Control Infin{false, "", 352, 313, 20, 13};
    Control Ammo{false, "99", 352, 310, 22, 21};
    Control FPSLabel{false, "FPS: 60", 528, 8, 65, 17};
    Control NameLabel{false, "NAME", 226, 382, 0, 0};  // a label on the map, in map pixels

    bool operator==(const WindowControls&) const = default;
};

// What the simulator's dump writes of a control, in this order: its visibility, its
// caption, its place (left, top), its width. A control with none is the window's alone.
namespace ControlDump {
inline constexpr unsigned Nothing = 0;
inline constexpr unsigned Visible = 1;
inline constexpr unsigned Caption = 2;
inline constexpr unsigned Place = 4;
inline constexpr unsigned Width = 8;
}  // namespace ControlDump

struct ControlField {
    const char* name;  // the control's designed name
    Control WindowControls::*member;
    unsigned dump;  // ControlDump bits
};

// Every control of the game window, in the dump's order: the one list that the window
// finds its widgets by and the simulator dumps.
inline constexpr std::array<ControlField, 17> kControlFields{{
    {"Grid", &WindowControls::Grid, ControlDump::Place},
    {"LoadingScreen", &WindowControls::LoadingScreen, ControlDump::Visible},
    {"LoadBar", &WindowControls::LoadBar, ControlDump::Width},
    {"LoadingLabel", &WindowControls::LoadingLabel, ControlDump::Nothing},
    {"ScoreText", &WindowControls::ScoreText, ControlDump::Visible},
    {"ScoreBack", &WindowControls::ScoreBack, ControlDump::Visible},
    {"Life1", &WindowControls::Life1, ControlDump::Visible},
    {"Life2", &WindowControls::Life2, ControlDump::Visible},
    {"Life3", &WindowControls::Life3, ControlDump::Visible},
    {"Match", &WindowControls::Match, ControlDump::Visible},
    {"Lighter", &WindowControls::Lighter, ControlDump::Visible},
    {"Bomb", &WindowControls::Bomb, ControlDump::Visible},
    {"Infin", &WindowControls::Infin, ControlDump::Visible},
    {"ScoreLabel", &WindowControls::ScoreLabel, ControlDump::Visible | ControlDump::Caption},
    {"Ammo", &WindowControls::Ammo, ControlDump::Visible | ControlDump::Caption},
    {"FPSLabel", &WindowControls::FPSLabel, ControlDump::Visible | ControlDump::Caption},
    {"NameLabel", &WindowControls::NameLabel, ControlDump::Visible | ControlDump::Caption | ControlDump::Place},
}};

// The designed name of one of `controls`' members ("" for none of them).
inline const char* ControlName(const WindowControls& controls, const Control* control) {
    for (const ControlField& field : kControlFields)
        if (&(controls.*field.member) == control) return field.name;
    return "";
}

// Check marks of the File menu's switches; set as designed at every start, never stored.
struct MenuChecks {
    bool SoundMenu = true;
    bool MusicMenu = true;
    bool TurboMenu = false;
    bool FPSMenu = false;

    bool operator==(const MenuChecks&) const = default;
};

enum class MenuItem {
    NewMenu, SoundMenu, MusicMenu, TurboMenu, FPSMenu, QuitMenu,
    AboutMenu, StoryMenu, HighScoreMenu, GameMenu,
};
const char* MenuItemName(MenuItem item);
bool MenuItemFromName(const std::string& name, MenuItem& item);

// Virtual key codes the game acts on.
namespace Key {
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
// Passed on from the keyboard like any other key; no rule acts on them.
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
// The Pause key: during play the window's own (it pauses), elsewhere passed on as well.
inline constexpr int Pause = 19;
}  // namespace Key
