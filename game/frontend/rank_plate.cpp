// SPDX-License-Identifier: MIT
// The rank plate: read from the table the game saved as its finish screen opened.
#include "frontend/rank_plate.h"

#include "frontend/pixel_text.h"
#include "frontend/view_palette.h"
#include "model/score_table.h"
#include "rules/game_window.h"

namespace {
namespace vc = view_colour;
// Across the lower part of the burning houses, below the place of a failed save's notice
// and clear of the words under them.
constexpr int kPlateLeft = 6, kPlateTop = 127, kPlateWidth = 158;
constexpr int kLineHeight = 9;
}  // namespace

std::optional<int> RankInTable(const std::string& tableText, std::int64_t score, const std::string& name) {
    const ScoreTable table = ParseScoreTable(tableText);
    for (std::size_t i = 0; i + 1 < table.fields.size() && i / 2 < kScoreRanks; i += 2) {
        if (LeadingNumber(table.fields[i]) != score) continue;
        if (table.fields[i + 1] == name) return static_cast<int>(i / 2) + 1;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string RankPlateLine(std::optional<int> rank, int line) {
    if (rank) return line == 0 ? "RANK " + std::to_string(*rank) + " OF " + std::to_string(kScoreRanks) : "";
    return line == 0 ? "NOT IN THE TABLE" : "THIS TIME";
}

void RankPlate::Observe(const GameWindow& game) {
    const bool finish = game.CurrentMode() == Mode::FinishScreen;
    if (finish && !shown_) {
        rank_ = RankInTable(game.HighscoreText(), game.State().Score.Value(), game.Controls().NameLabel.caption);
        lastRank_ = rank_;
    }
    shown_ = finish;
}

namespace {
// A rank is told in letters twice the size; the two lines of the other case in the plain size.
int TextScale(std::optional<int> rank) { return rank ? 2 : 1; }
}  // namespace

MapRect RankPlate::Box(int viewLeft, int viewTop) const {
    const int lines = rank_ ? 1 : 2;
    return {viewLeft + kPlateLeft, viewTop + kPlateTop, kPlateWidth, lines * kLineHeight * TextScale(rank_) + 7};
}

void RankPlate::Paint(const PixelArea& area, int viewLeft, int viewTop) const {
    if (!shown_) return;
    const MapRect box = Box(viewLeft, viewTop);
    FillBox(area, box.left, box.top, box.width, box.height, vc::Ink);
    FillBox(area, box.left + 1, box.top + 1, box.width - 2, box.height - 2, vc::PanelLight);
    FillBox(area, box.left + 2, box.top + 2, box.width - 4, box.height - 4, vc::Panel);
    const std::uint32_t colour = rank_ ? vc::FireYellow : vc::Sage;
    for (int line = 0; line < (rank_ ? 1 : 2); ++line) {
        const std::string text = RankPlateLine(rank_, line);
        const int scale = TextScale(rank_);
        const int x = box.left + (box.width - pixel_text::Width(text, scale)) / 2;
        pixel_text::Draw(area, text, x, box.top + 4 + line * kLineHeight, colour, scale);
    }
}
