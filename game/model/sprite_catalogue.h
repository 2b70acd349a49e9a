// SPDX-License-Identifier: MIT
// The ten sprite sets and the map picture: counts, sizes and key colours that every
// drawing coordinate of the game relies on.
#pragma once
#include <array>
#include <cstdint>

#include "model/picture.h"

struct SpriteSetDesign {
    const char* name;
    int count;
    int width;
    int height;
    std::uint32_t key;
    bool transparent;
};

inline constexpr std::array<SpriteSetDesign, 10> kSpriteSets{{
    {"Buildings", 8, 41, 83, kMagenta, true},
    {"Fire", 4, 41, 83, kMagenta, true},
    {"Player", 8, 41, 83, kMagenta, true},
    {"Enemy", 2, 41, 83, kMagenta, true},
    {"PowerUps", 2, 31, 28, kMagenta, true},
    {"Caught", 1, 170, 49, kMagenta, true},
    {"StartingScreen", 3, 170, 209, kMagenta, false},
    {"Arrow", 1, 7, 7, kMagenta, true},
    {"Selecter", 1, 29, 26, kMagenta, true},
    {"Done", 1, 63, 26, kBlack, true},
}};

inline constexpr int kMapWidth = 641;
inline constexpr int kMapHeight = 602;

// The pictures the game window draws with: the map and the sprite sets.
struct Pictures {
    Picture Map;
    SpriteSet Buildings, Fire, Player, Enemy, PowerUps, Caught, StartingScreen, Arrow, Selecter, Done;

    SpriteSet* SetByName(const char* name);
    const SpriteSet* SetByName(const char* name) const { return const_cast<Pictures*>(this)->SetByName(name); }
};
