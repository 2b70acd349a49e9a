// SPDX-License-Identifier: MIT
// What the score book answers, as the rules and the finish screen see it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/rank_plate.h"
#include "frontend/save_notice.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"

namespace {
// A score book that answers as the test tells it, and fails a waiting save when told: all
// the rules and the finish screen know of the table is what a book answers.
class ScriptedScoreBook : public ScoreBook {
public:
    ScoreTableNow Table() override { return {table, {}}; }
    ScoreOutcome Submit(std::int64_t score, const std::string& name) override {
        submitted.emplace_back(score, name);
        if (answer.kind == ScoreOutcome::Kind::NotSaved && !answer.why.empty()) FailLater(answer.why);
        return answer;
    }
    int Failures() const override { return failures; }
    std::string LastFailure() const override { return lastFailure; }
    // A save that waited for the lock and then failed, as a later notice.
    void FailLater(const std::string& why) {
        ++failures;
        lastFailure = why;
    }

    std::string table;
    ScoreOutcome answer;
    std::vector<std::pair<std::int64_t, std::string>> submitted;
    int failures = 0;
    std::string lastFailure;
};

const std::string kWithZed = ":5000:KOVARU:4600:ZED:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:"
                             "1900:KOVARU:1850:KOVARU:1500:KOVARU:";

struct OutcomeCase {
    const char* what;
    ScoreOutcome answer;
    std::optional<std::string> failsLater;      // the waiting save's failure, after the screen opened
    std::optional<int> rank;                    // the finish screen's rank plate
    std::optional<std::string> noticeAtOnce;    // SCORE NOT SAVED as the screen opens
    std::optional<std::string> noticeAfter;     // and after the later failure, if any
};

// The finish screen follows the book's answer: the table it shows, the rank it names and
// whether it says SCORE NOT SAVED, at once or when a save that waited fails later.
TEST(ScoreBookOutcome, TheRulesAndTheFinishScreenFollowTheBooksAnswer) {
    using Kind = ScoreOutcome::Kind;
    const std::string disk = "/g/Score.hsc: No space left on device";
    const std::string lock = "/g/Score.hsc: its lock stayed held by another copy of the game for 30 s";
    const OutcomeCase cases[] = {
        {"saved", {Kind::Saved, "", kWithZed}, std::nullopt, 2, std::nullopt, std::nullopt},
        {"saved when the lock frees", {Kind::SavedWhenLockFrees, "", kWithZed}, std::nullopt, 2, std::nullopt, std::nullopt},
        {"saved when the lock frees, then the wait gives up", {Kind::SavedWhenLockFrees, "", kWithZed}, lock, 2,
         std::nullopt, lock},
        {"not saved: the disk is full", {Kind::NotSaved, disk, kDeliveredTable}, std::nullopt, std::nullopt, disk, disk},
        {"not saved: another copy's scores pushed it out", {Kind::NotSaved, "", kDeliveredTable}, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedScoreBook book;
        book.table = kDeliveredTable;
        book.answer = c.answer;
        TestGame game("/nonexistent-emberquiver", book);
        game->WindowLoad();
        EXPECT_EQ(game->HighscoreText(), kDeliveredTable);
        SaveNotice notice;
        notice.Watch(&book);
        EXPECT_EQ(notice.Update(game->CurrentMode()), std::nullopt);

        scenario::NameEntry(game, 4600);
        EXPECT_EQ(notice.Update(game->CurrentMode()), std::nullopt);
        scenario::DoneWith(game, 4600, "ZED");
        ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
        const std::vector<std::pair<std::int64_t, std::string>> once{{4600, "ZED"}};
        EXPECT_EQ(book.submitted, once);
        EXPECT_EQ(game->HighscoreText(), c.answer.table);
        EXPECT_EQ(RankInTable(game->HighscoreText(), 4600, "ZED"), c.rank);
        EXPECT_EQ(notice.Update(game->CurrentMode()), c.noticeAtOnce);
        if (c.failsLater) book.FailLater(*c.failsLater);
        EXPECT_EQ(notice.Update(game->CurrentMode()), c.noticeAfter);
    }
}
}  // namespace
