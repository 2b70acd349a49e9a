// SPDX-License-Identifier: MIT
// The ten-place score table in "Score.hsc": beside the program, or wherever the platform's
// score place keeps it.
#include "model/score_table.h"
#include "ports/score_store.h"
#include "rules/game_window.h"

// A table that is there but cannot be read is said at once: it shows empty, and a save
// would not write over it.
void GameWindow::LoadHighscore() {
    const std::string path = scorePlace_.ReadPath();
    const ScoreFileRead read = ReadScoreFileChecked(path);
    if (read.outcome == ScoreFileRead::Outcome::Unreadable) scorePlace_.ReadFailed(path, read.error.message());
    highscore_ = read.text;
}

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. The file is read and saved under a lock, so a
// score that another copy of the game saved meanwhile is kept too. A save that fails
// changes nothing on disk; the score place reports it, and the finish screen follows
// whatever happened here. A lock that another copy holds for long is no failure: the save
// waits for it where the window does not, and the finish screen shows the score as it will be.
void GameWindow::UpdateHighScore() {
    state_.Counter = 0;
    state_.PlayerFrame = 0;
    const std::string readPath = scorePlace_.ReadPath();
    highscore_ = ReadScoreFile(readPath);
    // Tables only ever get better, so a score that enters no rank now never will: nothing
    // to save, and nothing to report where the save could not have gone.
    ScoreTable current = ParseScoreTable(highscore_);
    if (!InsertScore(current, state_.Score.Value(), controls_.NameLabel.caption)) return;
    const std::string savePath = scorePlace_.SavePath();
    // The edit holds its own copies: it may run later, on another thread.
    const ScoreEdit edit = [readPath, savePath, score = state_.Score.Value(),
                            name = controls_.NameLabel.caption](std::string& text) {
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
        std::string expected = update.text;
        highscore_ = edit(expected) ? expected : update.text;
        ScorePlace& place = scorePlace_;
        place.SaveWhenFree([&place, savePath, edit] {
            const ScoreFileUpdate later = UpdateScoreFile(savePath, edit, kWaitForTheLock);
            if (later.error) place.SaveFailed(savePath, later.error.message());
        });
        return;
    }
    if (update.written) {
        highscore_ = update.text;
    } else {
        std::string before = update.text;  // the table as the update found it
        const bool edited = update.read.outcome != ScoreFileRead::Outcome::Unreadable;
        if (edited && readPath != savePath && before.empty()) before = ReadScoreFile(readPath);
        highscore_ = before;
    }
    if (update.error) scorePlace_.SaveFailed(savePath, update.error.message());
}
