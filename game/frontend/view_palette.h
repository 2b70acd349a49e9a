// SPDX-License-Identifier: MIT
// The colours the view draws with beyond the map and over it: the same palette the pictures
// are drawn from, so the scenery and the feedback read as part of the city.
#pragma once
#include <cstdint>

namespace view_colour {
inline constexpr std::uint32_t Ink = 0x1A1418;
inline constexpr std::uint32_t White = 0xF8F4E8;
inline constexpr std::uint32_t Pave = 0x949084, PaveDark = 0x7A766C, PaveLight = 0xAEAA9C;
inline constexpr std::uint32_t Cream = 0xD2C4A0, CreamDark = 0xA89878;
inline constexpr std::uint32_t Asphalt = 0x45474F, AsphaltLight = 0x5C5E66;
inline constexpr std::uint32_t Water = 0x33607E, WaterDark = 0x24415E, WaterLight = 0x5A8AA8;
inline constexpr std::uint32_t SlateDark = 0x34404E;
inline constexpr std::uint32_t FireRed = 0xDC4412, FireOrange = 0xF6962A, FireYellow = 0xFFDC5A, FireCore = 0xFFF6C2;
inline constexpr std::uint32_t Smoke = 0x8A8480, SmokeDark = 0x625A56, SmokeLight = 0xB8B2AC;
inline constexpr std::uint32_t Police = 0x2A3C7C, PoliceLight = 0x4E64A8, FighterRed = 0xB8222A, Helmet = 0xE4D23C;
inline constexpr std::uint32_t GreenDark = 0x2C4E2C;
inline constexpr std::uint32_t Panel = 0x1E2824, PanelLight = 0x34443C, Sage = 0x749469, Leaf = 0x85CB74;
}  // namespace view_colour
