// The ten-place score table in "Score.hsc": beside the program, or wherever the platform's
// score place keeps it.
#include "rules/game_window.h"
#include "model/score_store.h"
#include "model/score_table.h"

void GameWindow::LoadHighscore() { highscore_ = ReadScoreFile(scorePlace_.ReadPath()); }

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. A save that fails changes nothing on disk; the
// score place reports it, and the finish screen follows whatever happened here.
void GameWindow::UpdateHighScore() {
    state_.Counter = 0;
    state_.PlayerFrame = 0;
    highscore_ = ReadScoreFile(scorePlace_.ReadPath());
    ScoreTable table = ParseScoreTable(highscore_);
    if (!InsertScore(table, state_.Score.Value(), controls_.NameLabel.caption)) return;
    const std::string text = ScoreTableText(table);
    const std::string path = scorePlace_.SavePath();
    std::string reason;
    if (ReplaceScoreFile(path, text, reason))
        highscore_ = text;
    else
        scorePlace_.SaveFailed(path, reason);
}
