// The ten-place score table in "Score.hsc" beside the program.
#include "rules/game_window.h"
#include "model/score_store.h"
#include "model/score_table.h"

void GameWindow::LoadHighscore() { highscore_ = ReadScoreFile(Path("\\Score.hsc")); }

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. A save that fails changes nothing on disk
// and is not reported: the finish screen follows whatever happened here.
void GameWindow::UpdateHighScore() {
    state_.Counter = 0;
    state_.PlayerFrame = 0;
    const std::string path = Path("\\Score.hsc");
    highscore_ = ReadScoreFile(path);
    ScoreTable table = ParseScoreTable(highscore_);
    if (!InsertScore(table, state_.Score.Value(), controls_.NameLabel.caption)) return;
    const std::string text = ScoreTableText(table);
    if (ReplaceScoreFile(path, text)) highscore_ = text;
}
