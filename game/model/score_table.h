// SPDX-License-Identifier: MIT
// The ten-place score table as text: colon-separated fields, score and name by turns,
// best first. Shared by the game's update after a finished game and the High Score
// window, so both read the file the same way.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kScoreRanks = 10;
inline constexpr int kScoreFields = 2 * kScoreRanks;

struct ScoreTable {
    std::string before;               // text before the first colon, kept as it is
    std::vector<std::string> fields;  // each field closed by a colon; at most twenty
    std::string after;                // text after the colon that closes the last field
};

// Splits the file's text. Fields are read up to the twentieth; whatever follows the
// colon that closes the last field read is kept as `after`, extra colons and all.
ScoreTable ParseScoreTable(const std::string& text);

// The file's text again: before, a colon before every field, a closing colon, after.
std::string ScoreTableText(const ScoreTable& table);

// "The number the text begins with": blanks skipped, an optional sign, then digits.
// Anything else reads as 0; numbers too large for 64 bits stop at the largest one.
std::int64_t LeadingNumber(const std::string& text);

// The rank (1 to 10) the score would take: the first whose score it equals or beats, a rank
// missing from a short table counting as 0. None when it beats no rank.
std::optional<int> RankReached(const ScoreTable& table, std::int64_t score);

// Puts the score and name in at the first rank whose score the new one equals or
// beats; the ranks below move down one and the tenth leaves the table. Ranks missing
// from a short table count as score 0 with no name and are filled in. Returns false,
// and leaves the table alone, when the score beats no rank.
bool InsertScore(ScoreTable& table, std::int64_t score, const std::string& name);

// What the High Score window shows for each rank: score, one blank, name, exactly as
// written in the file. A rank whose fields are missing shows nothing.
std::array<std::string, kScoreRanks> RankCaptions(const ScoreTable& table);
