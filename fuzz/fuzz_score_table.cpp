// SPDX-License-Identifier: MIT
// Fuzz target: the score table as the update and the High Score window read it. The input is
// a score line, a name line, then the file's text; whatever the file holds, parsing keeps the
// text, an update puts the score where it belongs and touches nothing else, and the window's
// captions are the fields as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "model/score_table.h"

namespace {

std::string_view TakeLine(std::string_view& input) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

void CheckUpdate(const ScoreTable& before, std::int64_t score, const std::string& name) {
    // Missing ranks of a short table count as score 0 with no name.
    std::vector<std::string> padded = before.fields;
    while (padded.size() < static_cast<std::size_t>(kScoreFields)) padded.push_back(padded.size() % 2 == 0 ? "0" : "");
    ScoreTable table = before;
    if (!InsertScore(table, score, name)) {
        FUZZ_CHECK(table.fields == before.fields);
        for (std::size_t rank = 0; rank < static_cast<std::size_t>(kScoreRanks); ++rank)
            FUZZ_CHECK(LeadingNumber(padded[2 * rank]) > score);
        return;
    }
    FUZZ_CHECK(table.fields.size() == static_cast<std::size_t>(kScoreFields));
    FUZZ_CHECK(table.before == before.before && table.after == before.after);
    std::size_t rank = 0;
    while (table.fields[2 * rank] != std::to_string(score) || table.fields[2 * rank + 1] != name) ++rank;
    for (std::size_t above = 0; above < 2 * rank; ++above) FUZZ_CHECK(table.fields[above] == padded[above]);
    for (std::size_t above = 0; above < rank; ++above) FUZZ_CHECK(LeadingNumber(padded[2 * above]) > score);
    for (std::size_t below = rank + 1; below < static_cast<std::size_t>(kScoreRanks); ++below)
        FUZZ_CHECK(table.fields[2 * below] == padded[2 * below - 2] && table.fields[2 * below + 1] == padded[2 * below - 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::int64_t score = LeadingNumber(std::string(TakeLine(input)));
    std::string name(TakeLine(input));
    if (name.find(':') != std::string::npos) name.clear();  // a name from the letter grid has no colon
    const std::string text(input);

    const ScoreTable table = ParseScoreTable(text);
    FUZZ_CHECK(table.fields.size() <= static_cast<std::size_t>(kScoreFields));
    if (text.find(':') != std::string::npos) FUZZ_CHECK(ScoreTableText(table) == text);
    const auto captions = RankCaptions(table);
    for (std::size_t rank = 0; rank < captions.size(); ++rank)
        if (2 * rank + 1 < table.fields.size())
            FUZZ_CHECK(captions[rank] == table.fields[2 * rank] + " " + table.fields[2 * rank + 1]);
    if (score >= 0) CheckUpdate(table, score, name);
    return 0;
}
