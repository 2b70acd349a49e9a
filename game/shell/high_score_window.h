// SPDX-License-Identifier: MIT
// The High Score window: the ten-place table as the score book had it when the window
// was opened. It is not refreshed while open; the next opening asks for it again.
#pragma once
#include <array>
#include <string>

#include "ports/ports.h"
#include "side_windows.h"

class QLabel;

// The banner over the ranks when the table is there but cannot be read.
inline const char* const kUnreadableTableName = "ScoreTableUnreadable";

// The score table window (designed as Form4).
class HighScoreWindow : public SideWindowBase {
public:
    // `failedSave` names the last save that could not keep a score ("file: reason"), or is
    // empty; the window then says so under its title.
    explicit HighScoreWindow(const ScoreTableNow& table, const std::string& failedSave = {});
    // The table as the front end gives it, the new rank marked.
    explicit HighScoreWindow(const SideContent& content);
    // The label of a rank (1 to 10).
    QLabel* RankLabel(int rank) const;
    // Shows the rank (1 to 10) that the game just finished took in fire colours, with a
    // marker beside it.
    void MarkNewEntry(int rank);
    int MarkedRank() const { return marked_; }

private:
    std::array<QLabel*, 10> ranks_{};
    std::array<QLabel*, 10> numbers_{};
    int marked_ = 0;
};
