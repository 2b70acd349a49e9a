// SPDX-License-Identifier: MIT
// The score table text: where a new score goes, what moves down, what survives.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "model/score_table.h"

namespace {
using Entries = std::vector<std::pair<std::string, std::string>>;

// Each entry becomes ":score:name", with before in front, then a final ":" and after. For example,
// {{"5000","ANNA"}} with after "x" gives ":5000:ANNA:x".
std::string TableText(const Entries& entries, const std::string& before = "", const std::string& after = "") {
    std::string text = before;
    for (const auto& [score, name] : entries) text += ":" + score + ":" + name;
    return text + ":" + after;
}

// There are ten ranks with strictly falling scores, so each new score has exactly one place it can
// go.
const Entries kTable{{"5000", "ANNA"}, {"4500", "BEN"}, {"3000", "CARL"}, {"2700", "DORA"},
                     {"2600", "EMIL"}, {"2100", "FINN"}, {"1900", "GRETA"}, {"1850", "HUGO"},
                     {"1500", "IDA"}, {"1200", "JAN"}};

// The new score in at `rank` (1-based), the rest moved down, the tenth dropped.
std::string Inserted(int rank, const std::string& score, const std::string& name) {
    // The new score is inserted at rank-1 and the last entry is dropped, so ten ranks remain. Rank
    // 10 replaces JAN, and rank 2 gives ANNA, NEW, BEN and so on down to IDA.
    Entries entries = kTable;
    entries.insert(entries.begin() + rank - 1, {score, name});
    entries.pop_back();
    return TableText(entries);
}

// The rewritten text comes back only when InsertScore reports true; a refusal gives nullopt.
std::optional<std::string> Update(const std::string& text, std::int64_t score, const std::string& name) {
    ScoreTable table = ParseScoreTable(text);
    if (!InsertScore(table, score, name)) return std::nullopt;
    return ScoreTableText(table);
}

struct UpdateCase {
    const char* what;
    std::string text;
    std::int64_t score;
    std::string name;
    std::optional<std::string> expected;  // nullopt: the table is left as it was
};

class ScoreUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(ScoreUpdate, WritesTheExpectedTable) {
    const UpdateCase& c = GetParam();
    EXPECT_EQ(Update(c.text, c.score, c.name), c.expected) << c.what;
}

// kFull is the full table with no text before it and none after its closing colon.
const std::string kFull = TableText(kTable);
// n empty ranks, as a short or missing table is filled in.
Entries Zeros(int n) { return Entries(static_cast<std::size_t>(n), {"0", ""}); }
// With appends tail to a copy of head; the cases use it to pad a short table with empty ranks.
Entries With(Entries head, const Entries& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A score equal to an existing one goes above it, so 4500 lands ahead of BEN and 1200 still enters
// as tenth. Scores compare by their leading number: "3000x" counts as 3000, " 20" as 20, and "" or
// "abc" as 0, so 10 lands before "". Missing or short text is padded with "0" ranks, which is why
// a score of 0 enters an empty table but not a full one. Text with no colon is kept in front of
// the table.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreUpdate, ::testing::Values(
    UpdateCase{"top", kFull, 5100, "NEW", Inserted(1, "5100", "NEW")},
    UpdateCase{"second, the old second kept", kFull, 4600, "NEW", Inserted(2, "4600", "NEW")},
    UpdateCase{"equal goes above", kFull, 4500, "NEW", Inserted(2, "4500", "NEW")},
    UpdateCase{"equal to the tenth", kFull, 1200, "NEW", Inserted(10, "1200", "NEW")},
    UpdateCase{"below the tenth", kFull, 1199, "NEW", std::nullopt},
    UpdateCase{"zero on a positive table", kFull, 0, "NEW", std::nullopt},
    UpdateCase{"empty name", kFull, 2650, "", Inserted(5, "2650", "")},
    UpdateCase{"longer score text", TableText({{"9000", "A"}, {"800", "B"}, {"700", "C"}, {"600", "D"},
        {"500", "E"}, {"400", "F"}, {"300", "G"}, {"200", "H"}, {"100", "I"}, {"90", "J"}}), 12000, "LONG",
        TableText({{"12000", "LONG"}, {"9000", "A"}, {"800", "B"}, {"700", "C"}, {"600", "D"}, {"500", "E"},
        {"400", "F"}, {"300", "G"}, {"200", "H"}, {"100", "I"}})},
    UpdateCase{"text around the table", TableText(kTable, "head", "tail:more:"), 5100, "NEW",
        "head" + Inserted(1, "5100", "NEW") + "tail:more:"},
    UpdateCase{"scores read as their leading number",
        TableText(With({{"3000x", "A"}, {" 20", "B"}, {"", "C"}, {"abc", "D"}}, Zeros(6))), 10, "NEW",
        TableText(With({{"3000x", "A"}, {" 20", "B"}, {"10", "NEW"}, {"", "C"}, {"abc", "D"}}, Zeros(5)))},
    UpdateCase{"missing file", "", 250, "AB", TableText(With({{"250", "AB"}}, Zeros(9)))},
    UpdateCase{"missing file, score 0", "", 0, "", TableText(With({{"0", ""}}, Zeros(9)))},
    UpdateCase{"short file keeps its tail", ":5000:A:4500:B:3000:tail", 100, "NEW",
        TableText(With({{"5000", "A"}, {"4500", "B"}, {"3000", ""}, {"100", "NEW"}}, Zeros(6)), "", "tail")},
    UpdateCase{"text without any colon", "junk", 100, "N", TableText(With({{"100", "N"}}, Zeros(9)), "junk")}));
}  // namespace

// Each score sits just above the old score at its rank, or equals it, as 3000 does with CARL. For
// example, 2701 falls between CARL's 3000 and DORA's 2700, so it takes rank 4.
TEST(ScoreUpdate, EachRankTakesTheNewScoreAndMovesTheRestDown) {
    const std::vector<std::int64_t> scores{5001, 4999, 3000, 2701, 2600, 2101, 1900, 1851, 1501, 1201};
    for (int rank = 1; rank <= 10; ++rank) {
        const std::string score = std::to_string(scores[static_cast<std::size_t>(rank - 1)]);
        EXPECT_EQ(Update(kFull, scores[static_cast<std::size_t>(rank - 1)], "NEW"), Inserted(rank, score, "NEW"))
            << "rank " << rank;
    }
}

// Parsing and then writing gives back the exact text, including the leading "x" and the trailing
// "y::". A full table uses twenty fields, and no parse yields more.
TEST(ScoreTableText, ReadsBackAsWritten) {
    for (const std::string& text : {kFull, "x" + kFull + "y::", std::string(":1:A:2:")}) {
        const ScoreTable table = ParseScoreTable(text);
        EXPECT_EQ(ScoreTableText(table), text);
        EXPECT_LE(table.fields.size(), 20u);
    }
    // The after text is whatever follows the colon that closes the last field, here "y::".
    EXPECT_EQ(ParseScoreTable("x" + kFull + "y::").after, "y::");
}

// A leading space and a minus sign are accepted, reading stops at the first other character, no
// digits gives 0, and a number too large for int64 is capped at INT64_MAX.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const std::vector<std::pair<std::string, std::int64_t>> cases{
        {"", 0}, {"abc", 0}, {"0000030", 30}, {"06", 6}, {"12abc", 12}, {" 42", 42}, {"-7", -7},
        {"99999999999999999999999", INT64_MAX}};
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << '"' << text << '"';
}

// A caption shows the score text as written, not its number, followed by a space even when the
// name is empty, as in "12ab ". The fourth rank's "77" has no name field after it, so its caption
// is blank, like a rank that is missing.
TEST(RankCaptions, ShowScoreBlankNameAndNothingForMissingRanks) {
    const auto captions = RankCaptions(ParseScoreTable("pre:5000:KOVARU:12ab::3000:C:77:"));
    EXPECT_EQ(captions[0], "5000 KOVARU");
    EXPECT_EQ(captions[1], "12ab ");
    EXPECT_EQ(captions[2], "3000 C");
    EXPECT_EQ(captions[3], "");  // a score with no name field after it
    EXPECT_EQ(captions[9], "");
}
