// SPDX-License-Identifier: MIT
// The score table in its file: read where the place says, saved under the lock.
#include "ports/score_book.h"

#include "model/score_table.h"
#include "ports/score_store.h"

// The game looks at the table at its start and the High Score window at every opening: a
// table that cannot be read is said once, and again only when the reason or the file changes.
ScoreTableNow FileScoreBook::Table() {
    const std::string path = place_.ReadPath();
    const ScoreFileRead read = ReadScoreFileChecked(path);
    ScoreTableNow table{read.text, {}};
    if (read.outcome != ScoreFileRead::Outcome::Unreadable) return table;
    const std::string reason = read.error.message();
    table.unreadable = path + ": " + reason;
    bool said = false;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        said = readFailureSaid_ == table.unreadable;
        readFailureSaid_ = table.unreadable;
    }
    if (!said) place_.ReadFailed(path, reason);
    return table;
}

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. The file is read and saved under a lock, so a
// score that another copy of the game saved meanwhile is kept too: the score is put in there,
// into the table as the lock found it. A save that fails changes nothing on disk; the place
// reports it. A lock that another copy holds for long is no failure: the save waits for it
// where the window does not, and the outcome carries the table as it will be.
ScoreOutcome FileScoreBook::Submit(std::int64_t score, const std::string& name) {
    ScoreOutcome outcome;
    const std::string readPath = place_.ReadPath();
    outcome.table = ReadScoreFile(readPath);
    // Tables only ever get better, so a score that reaches no rank now never will: nothing
    // to save, and nothing to report where the save could not have gone.
    if (!RankReached(ParseScoreTable(outcome.table), score)) return outcome;
    const std::string savePath = place_.SavePath();
    // The edit holds its own copies: it may run later, on another thread.
    const ScoreEdit edit = [readPath, savePath, score, name](std::string& text) {
        // The two differ only until the player's own table exists: its first save starts
        // from the table read until then.
        if (readPath != savePath && text.empty()) text = ReadScoreFile(readPath);
        ScoreTable table = ParseScoreTable(text);
        if (!InsertScore(table, score, name)) return false;
        text = ScoreTableText(table);
        return true;
    };
    const ScoreFileUpdate update = UpdateScoreFile(savePath, edit);
    if (update.busy) {
        // The table as it will be, from the table as it stands.
        std::string expected = update.text;
        outcome.table = edit(expected) ? expected : update.text;
        outcome.kind = ScoreOutcome::Kind::SavedWhenLockFrees;
        ReportingScorePlace& place = place_;
        place.SaveWhenFree([&place, savePath, edit] {
            const ScoreFileUpdate later = UpdateScoreFile(savePath, edit, kWaitForTheLock);
            if (later.error) place.SaveFailed(savePath, later.error.message());
        });
        return outcome;
    }
    if (update.written) {
        outcome.kind = ScoreOutcome::Kind::Saved;
        outcome.table = update.text;
        return outcome;
    }
    std::string before = update.text;  // the table as the update found it
    const bool edited = update.read.outcome != ScoreFileRead::Outcome::Unreadable;
    if (edited && readPath != savePath && before.empty()) before = ReadScoreFile(readPath);
    outcome.table = before;
    if (update.error) {
        place_.SaveFailed(savePath, update.error.message());
        outcome.why = place_.LastFailure();
    }
    return outcome;
}
