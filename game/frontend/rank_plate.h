// SPDX-License-Identifier: MIT
// Where the finished game's score went in the ten-place table, told on a plate over the
// finish screen; the High Score window marks the same rank.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "model/map_canvas.h"
#include "model/picture.h"

class GameWindow;

// The 1-based rank that the score and name hold in the table's text, or none. A new score
// goes in above the ranks it equals, so the first rank with this score is the new one
// when the name is the same.
std::optional<int> RankInTable(const std::string& tableText, std::int64_t score, const std::string& name);

// "RANK 3 OF 10", or "NOT IN THE TABLE" over "THIS TIME".
std::string RankPlateLine(std::optional<int> rank, int line);

class RankPlate {
public:
    // Looks at the game after one of its events: the plate comes with the finish screen
    // and goes with it.
    void Observe(const GameWindow& game);
    bool Shown() const { return shown_; }
    std::optional<int> Rank() const { return rank_; }
    // The rank of the last finished game of this run, for the High Score window.
    std::optional<int> LastRank() const { return lastRank_; }
    // Draws the plate over the view, whose top-left corner is at (viewLeft, viewTop) on the
    // map; the area is in map coordinates.
    void Paint(const PixelArea& area, int viewLeft, int viewTop) const;
    // The plate's place on the map while shown (for a repaint when it comes or goes).
    MapRect Box(int viewLeft, int viewTop) const;

private:
    bool shown_ = false;
    std::optional<int> rank_, lastRank_;
};
