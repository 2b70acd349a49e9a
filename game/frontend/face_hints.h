// SPDX-License-Identifier: MIT
// What the game window's face tells a player beyond the game's own controls, decided here
// once for every window: the weapon a pickup filled on the HUD's weapon row, the charges
// held beside the weapons panel's points, and where the pause plate stands so that it never
// hides the player.
#pragma once
#include <cstdint>

#include "frontend/face_layout.h"
#include "frontend/view_feedback.h"
#include "model/controls.h"
#include "model/picture.h"
#include "rules/game_window.h"

// The controls as the face shows them: the game's own, but for a moment after a pickup the
// weapon row shows the weapon it filled and its count, whichever weapon is in hand.
WindowControls ShownControls(const WindowControls& controls, const ViewFeedback& feedback);

// The charges held, shown beside each weapon's points in the weapons panel during play.
struct WeaponCounts {
    bool shown = false;
    int lighters = 0;
    int bombs = 0;
    bool operator==(const WeaponCounts&) const = default;
};
WeaponCounts WeaponCountsOf(const GameWindow& game);

// Where the counts stand on the face, in its designed pixels: one chip a weapon, beside
// the panel's "match 30", "lighter 50" and "bomb 80".
inline constexpr FaceRect kWeaponCountsBox{138, 121, 44, 74};
// Paints the counts' box (face coordinates; the area may be the whole face or the box).
void PaintWeaponCounts(const PixelArea& area, const WeaponCounts& counts);

// The pause plate's place in the 170 by 209 viewport: across the middle, or where the
// player's figure and a pickup's rise over its head are not (above or below them) when the
// middle would cover them.
inline constexpr FaceRect kPausePlateMiddle{25, 84, 120, 40};
FaceRect PausePlateRect(const GameWindow& game);
