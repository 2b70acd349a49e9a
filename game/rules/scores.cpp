// The ten-place score table in "Score.hsc" beside the program.
#include "rules/game_window.h"
#include "model/score_store.h"
#include "model/score_table.h"

void GameWindow::LoadHighscore() { highscore_ = ReadScoreFile(Path("\\Score.hsc")); }

// The new score goes in at the rank it reaches and the ranks below move down, so a good
// score already in the table is never lost. The file is read and saved under a lock, so a
// score that another copy of the game saved meanwhile is kept too. A save that fails
// changes nothing on disk and is not reported: the finish screen follows whatever
// happened here.
void GameWindow::UpdateHighScore() {
    state_.Counter = 0;
    state_.PlayerFrame = 0;
    const ScoreFileUpdate update = UpdateScoreFile(Path("\\Score.hsc"), [this](std::string& text) {
        ScoreTable table = ParseScoreTable(text);
        if (!InsertScore(table, state_.Score.Value(), controls_.NameLabel.caption)) return false;
        text = ScoreTableText(table);
        return true;
    });
    highscore_ = update.text;
}
