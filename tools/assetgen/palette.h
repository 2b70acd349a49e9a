// SPDX-License-Identifier: MIT
// The one palette every picture of the game is drawn from: warm bricks and ochres, cool
// slates, park greens, asphalt greys, and the fire colours that nothing else may use.
#pragma once
#include <QRgb>

namespace pal {
inline constexpr QRgb Key = 0xFF00FF;    // transparent key of the sprite sets
inline constexpr QRgb Black = 0x000000;  // the viewport's black, and the Done key
inline constexpr QRgb Ink = 0x1A1418;    // outlines: never pure black, never the key
inline constexpr QRgb White = 0xF8F4E8;

inline constexpr QRgb BrickDark = 0x7A2E26, Brick = 0xA8452F, BrickLight = 0xCC6A4A;
inline constexpr QRgb OchreDark = 0x8E6224, Ochre = 0xC08E3A, OchreLight = 0xE2B868;
inline constexpr QRgb SlateDark = 0x34404E, Slate = 0x52627A, SlateLight = 0x7C8EA6;
inline constexpr QRgb CreamDark = 0xA89878, Cream = 0xD2C4A0, CreamLight = 0xEEE4C6;
inline constexpr QRgb GreenDark = 0x2C4E2C, Green = 0x467038, GreenLight = 0x6A9450;
inline constexpr QRgb AsphaltDark = 0x33353B, Asphalt = 0x45474F, AsphaltLight = 0x5C5E66;
inline constexpr QRgb PaveDark = 0x7A766C, Pave = 0x949084, PaveLight = 0xAEAA9C;
inline constexpr QRgb WaterDark = 0x24415E, Water = 0x33607E, WaterLight = 0x5A8AA8;
inline constexpr QRgb Glass = 0x86B8D2;

// Fire, kept for fire alone so that it reads at once.
inline constexpr QRgb FireDeep = 0x8E1C0C, FireRed = 0xDC4412, FireOrange = 0xF6962A;
inline constexpr QRgb FireYellow = 0xFFDC5A, FireCore = 0xFFF6C2;

inline constexpr QRgb SootDark = 0x262220, Soot = 0x48403C, Smoke = 0x8A8480;
inline constexpr QRgb SmokeDark = 0x625A56, SmokeLight = 0xB8B2AC;  // the smoke of a ruin, dark at the fire
inline constexpr QRgb Skin = 0xE6AE86, SkinDark = 0xB47654;
inline constexpr QRgb PoliceDark = 0x18264E, Police = 0x2A3C7C, PoliceLight = 0x4E64A8;
inline constexpr QRgb FighterRed = 0xB8222A, FighterDark = 0x741418, Helmet = 0xE4D23C;
inline constexpr QRgb Cloak = 0x5A2E6A, CloakDark = 0x3A1C46, CloakLight = 0x7E4C90;

// The window's panels; the HUD labels are drawn in Sage over the dark panel.
inline constexpr QRgb Panel = 0x1E2824, PanelDark = 0x121A16, PanelLight = 0x34443C;
inline constexpr QRgb Sage = 0x749469, Leaf = 0x85CB74;
inline constexpr QRgb LoadBack = 0xFFB559, LoadBar = 0xFFA331, LoadText = 0xFFB964;
}  // namespace pal
