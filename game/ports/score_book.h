// SPDX-License-Identifier: MIT
// The score table kept in "Score.hsc" where the score place says: the book the rules submit
// to, with the file, its lock and the save that waits for the lock behind it.
#pragma once
#include <mutex>
#include <string>

#include "ports/ports.h"
#include "ports/score_place.h"

class FileScoreBook : public ScoreBook {
public:
    // The place chooses the paths, reports what failed and runs the saves that wait.
    explicit FileScoreBook(ReportingScorePlace& place) : place_(place) {}
    ScoreTableNow Table() override;
    ScoreOutcome Submit(std::int64_t score, const std::string& name) override;
    int Failures() const override { return place_.Failures(); }
    std::string LastFailure() const override { return place_.LastFailure(); }

private:
    ReportingScorePlace& place_;
    std::mutex mutex_;
    std::string readFailureSaid_;  // "table: reason" of the last unreadable table reported
};
