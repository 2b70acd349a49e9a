// SPDX-License-Identifier: MIT
// The ten-place score table in "Score.hsc": beside the program, or wherever the platform's
// score place keeps it.
#include "model/score_store.h"
#include "model/score_table.h"
#include "rules/game_window.h"

void GameWindow::LoadHighscore() { highscore_ = ReadScoreFile(scorePlace_.ReadPath()); }

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. The file is read and saved under a lock, so a
// score that another copy of the game saved meanwhile is kept too. A save that fails
// changes nothing on disk; the score place reports it, and the finish screen follows
// whatever happened here.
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
    std::string before;  // the table as the update found it
    const ScoreFileUpdate update = UpdateScoreFile(savePath, [&](std::string& text) {
        // The two differ only until the player's own table exists: its first save starts
        // from the table read until then.
        if (readPath != savePath && text.empty()) text = ReadScoreFile(readPath);
        before = text;
        ScoreTable table = ParseScoreTable(text);
        if (!InsertScore(table, state_.Score.Value(), controls_.NameLabel.caption)) return false;
        text = ScoreTableText(table);
        return true;
    });
    highscore_ = update.written ? update.text : before;
    if (update.error) scorePlace_.SaveFailed(savePath, update.error.message());
}
