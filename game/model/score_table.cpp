// SPDX-License-Identifier: MIT
// Reading, updating and writing the score table text.
#include "model/score_table.h"

#include <cctype>
#include <limits>

// Walks the text colon to colon. For example, "x:5:Ann:rest" gives before "x", fields "5" and
// "Ann", and after "rest"; text without any colon is all before, with no fields.
ScoreTable ParseScoreTable(const std::string& text) {
    ScoreTable table;
    std::size_t open = text.find(':');
    if (open == std::string::npos) {
        table.before = text;
        return table;
    }
    table.before = text.substr(0, open);
    // Stops after twenty fields, so `open` stays on the colon that closed the twentieth and every
    // later colon falls into after.
    while (table.fields.size() < static_cast<std::size_t>(kScoreFields)) {
        const std::size_t close = text.find(':', open + 1);
        if (close == std::string::npos) break;
        table.fields.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    table.after = text.substr(open + 1);
    return table;
}

std::string ScoreTableText(const ScoreTable& table) {
    std::string text = table.before;
    for (const std::string& field : table.fields) text += ':' + field;
    return text + ':' + table.after;
}

std::int64_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // value * 10 + digit would pass kMax exactly when value > (kMax - digit) / 10, so the
        // value pins at kMax and stays there for later digits; a leading '-' then gives -kMax.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::optional<int> RankReached(const ScoreTable& table, std::int64_t score) {
    for (int rank = 1; rank <= kScoreRanks; ++rank) {
        // Scores sit at even fields: rank 1 reads field 0, rank 3 reads field 4.
        const auto field = static_cast<std::size_t>(2 * (rank - 1));
        if (score >= (field < table.fields.size() ? LeadingNumber(table.fields[field]) : 0)) return rank;
    }
    return std::nullopt;
}

bool InsertScore(ScoreTable& table, std::int64_t score, const std::string& name) {
    const std::optional<int> rank = RankReached(table, score);
    if (!rank) return false;
    // Missing ranks of a short table hold 0 and no name; the rewrite makes them whole.
    std::vector<std::string> fields = table.fields;
    // Even indexes are scores and odd ones names, so padding alternates "0" and "".
    while (fields.size() < static_cast<std::size_t>(kScoreFields))
        fields.push_back(fields.size() % 2 == 0 ? "0" : "");
    // The pair goes in at its rank's slot, making twenty-two fields; the resize then drops the
    // last pair, the old tenth rank.
    fields.insert(fields.begin() + 2 * (*rank - 1), {std::to_string(score), name});
    fields.resize(static_cast<std::size_t>(kScoreFields));
    table.fields = std::move(fields);
    return true;
}

std::array<std::string, kScoreRanks> RankCaptions(const ScoreTable& table) {
    std::array<std::string, kScoreRanks> captions;
    // Both the score and the name field must exist, so a rank whose name field is missing stays
    // empty.
    for (std::size_t rank = 0; rank < captions.size(); ++rank)
        if (2 * rank + 1 < table.fields.size())
            captions[rank] = table.fields[2 * rank] + ' ' + table.fields[2 * rank + 1];
    return captions;
}
