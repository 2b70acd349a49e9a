// SPDX-License-Identifier: MIT
// The score table in the browser's storage (the page's localStorage, under one key, in the
// same text as Score.hsc), started from the delivered table until the first save and again
// whenever the player clears the storage. A save reads, inserts and writes under a lock that
// every tab of the game shares (the Web Locks API), so two tabs saving at once keep both
// scores; the lock is always waited for, so a save is "saved when the lock frees", and a
// failure then (storage full or refused) is counted for the finish screen's SCORE NOT SAVED.
#pragma once
#include <cstdint>
#include <string>

#include "ports/ports.h"

class WebScoreBook : public ScoreBook {
public:
    // `delivered`: the table the game comes with (a file in the page's memory).
    explicit WebScoreBook(std::string delivered) : delivered_(std::move(delivered)) {}
    ScoreTableNow Table() override;
    ScoreOutcome Submit(std::int64_t score, const std::string& name) override;
    int Failures() const override { return failures_; }
    std::string LastFailure() const override { return lastFailure_; }

    // The table's text with the score put in, as a save under the lock writes it; `kept` is
    // the table the storage holds (null: none yet, the delivered one).
    std::string Inserted(const char* kept, std::int64_t score, const std::string& name) const;
    void SaveFailed(const std::string& reason);

    static constexpr const char* kPlace = "browser storage";

private:
    std::string delivered_;
    int failures_ = 0;
    std::string lastFailure_;
};
