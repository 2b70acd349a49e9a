// SPDX-License-Identifier: MIT
// Test pictures in which every image is one solid colour of its own, so that a pixel of
// the map tells which image of which set was drawn there; and a way to lay out a city list
// in any order, out of text order included.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/game_window.h"
#include "support/game_access.h"
#include "support/test_ports.h"

inline constexpr std::uint32_t kTestMapColour = 0x203040;

// `set` is the set's place in the catalogue (0 Buildings, 1 Fire, 2 Player, 3 Enemy, ...).
inline std::uint32_t SolidColour(int set, int image) {
    return 0x100000u * static_cast<std::uint32_t>(set + 1) + static_cast<std::uint32_t>(image);
}
inline std::uint32_t BuildingColour(int kind) { return SolidColour(0, kind); }
inline std::uint32_t FireColour(int image) { return SolidColour(1, image); }
inline std::uint32_t PlayerColour(int image) { return SolidColour(2, image); }

// The people (player and pursuers) are key colour but for their bottom ten rows, so that
// they hide little of the building on their cell; `wholePeople` fills them too.
inline constexpr int kFeetRows = 10;

inline Pictures SolidPictures(bool wholePeople = false) {
    Pictures pictures;
    pictures.Map = Picture(kMapWidth, kMapHeight, kTestMapColour);
    for (std::size_t s = 0; s < kSpriteSets.size(); ++s) {
        const SpriteSetDesign& design = kSpriteSets[s];
        SpriteSet& set = *pictures.SetByName(design.name);
        set = SpriteSet{design.name, design.width, design.height, design.key, {}};
        const bool person = !wholePeople && (s == 2 || s == 3);
        for (int i = 1; i <= design.count; ++i) {
            Picture image(design.width, design.height, SolidColour(static_cast<int>(s), i));
            for (int y = 0; person && y < design.height - kFeetRows; ++y)
                for (int x = 0; x < design.width; ++x) image.At(x, y) = design.key;
            set.images.emplace_back(std::move(image), design.key);
        }
    }
    return pictures;
}

// A test game whose window draws with the solid pictures.
struct SolidGame : TestGame {
    SolidGame() { window = std::make_unique<GameWindow>(ports, Pictures()); }
    static const ::Pictures& Pictures() {
        static const ::Pictures pictures = SolidPictures();
        return pictures;
    }
};

// Pixel (5 rows down, middle) of the sprite box of cell (x, y). Items of the rows just
// above in the same column cover it too, so tests that sample it keep such cells apart.
inline std::uint32_t CellColour(const GameWindow& window, int x, int y) {
    const MapPoint box = CellBox(x, y);
    return window.Grid().At(box.x + 20, box.y + 5);
}

// Puts exactly these entries into the list, in this order, and their cells into the
// occupancy text. Placeholders that sort in order go in first, then each is replaced.
inline void SetCity(GameWindow& window, const std::vector<std::string>& entries) {
    GameSnapshot s = window.Snapshot();
    s.city.Clear();
    s.compare.Reset();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string index = std::to_string(i);
        s.city.Add("2" + std::string(6 - index.size(), '0') + index);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        s.city.Replace(static_cast<int>(i), entries[i]);
        s.compare.MarkTaken(entries[i].substr(1, 4));
    }
    RestoreEdited(window, s);
}

inline std::vector<std::string> CityEntries(const GameWindow& window) {
    std::vector<std::string> entries;
    for (int i = 0; i < window.City().Count(); ++i) entries.push_back(window.City().Read(i));
    return entries;
}
