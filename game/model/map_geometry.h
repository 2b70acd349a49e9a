// SPDX-License-Identifier: MIT
// Where a cell of the city lies on the map picture. A column is 40 pixels and a row 20; a
// thing of cell (x, y) is drawn in a 41 by 83 box whose top-left corner stands at
// (x*40, y*20 - 11) and stands on the bottom of that box. Everything the rules draw on a
// cell is placed from this one box.
#pragma once

inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 20;

struct MapPoint {
    int x;
    int y;
};

// The top-left corner of the sprite box of cell (column, row).
inline constexpr MapPoint CellBox(int column, int row) { return {column * kCellWidth, row * kCellHeight - 11}; }

// A power-up's 31 by 28 box, placed from the cell's box.
inline constexpr MapPoint PowerUpBox(int column, int row) {
    const MapPoint box = CellBox(column, row);
    return {box.x + 5, box.y - 6};
}

// The capture banner, 170 pixels wide, across the view with the player's cell in it.
inline constexpr MapPoint CaughtBannerAt(int column, int row) {
    const MapPoint box = CellBox(column, row);
    return {box.x - 64, box.y + 21};
}
