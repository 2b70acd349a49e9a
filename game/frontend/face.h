// SPDX-License-Identifier: MIT
// What the game window's face shows besides the controls themselves: the plates behind the
// HUD's texts, each shown while any of its controls is.
#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "model/controls.h"

struct FacePlate {
    const char* picture;  // also the plate's name on the face
    int left;
    int top;
    std::vector<Control WindowControls::*> controls;
};

// The plates lie under the HUD's texts: a window makes them first.
inline const std::array<FacePlate, 3>& FacePlates() {
    static const std::array<FacePlate, 3> plates{{
        {"ScorePlate", 226, 63, {&WindowControls::ScoreText, &WindowControls::ScoreBack, &WindowControls::ScoreLabel}},
        {"AmmoPlate", 346, 306, {&WindowControls::Ammo, &WindowControls::Infin}},
        {"FPSPlate", 523, 4, {&WindowControls::FPSLabel}},
    }};
    return plates;
}

inline bool PlateShown(const FacePlate& plate, const WindowControls& controls) {
    return std::any_of(plate.controls.begin(), plate.controls.end(),
                       [&](Control WindowControls::*member) { return (controls.*member).visible; });
}

// Labels sized to their text, which grow with it (three-digit charges, long scores, names).
inline constexpr std::array<Control WindowControls::*, 2> kFittedControls{&WindowControls::Ammo,
                                                                         &WindowControls::NameLabel};
