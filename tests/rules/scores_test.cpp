// The score file beside the program: read at load, rewritten after a finished game.
#include <gtest/gtest.h>

#include <chrono>

#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
class ScoreFile : public ::testing::Test {
protected:
    // Runs the table update as the done button does, with this score and name.
    void Update(std::int64_t score, const std::string& name) {
        game.State().Score = score;
        game.Controls().NameLabel.caption = name;
        GameWindowAccess::UpdateHighScore(*game.window);
    }
    TempFolder folder;
    TestGame game{folder.Folder()};
};

TEST_F(ScoreFile, IsReadWhenTheWindowLoads) {
    folder.Write("Score.hsc", kDeliveredTable);
    game->WindowLoad();
    EXPECT_EQ(game->HighscoreText(), kDeliveredTable);
}

TEST_F(ScoreFile, NewEntryIsWrittenInPlaceWithNothingLeftBeside) {
    folder.Write("Score.hsc", kDeliveredTable);
    Update(4600, "ZED");
    EXPECT_EQ(folder.Read("Score.hsc"),
              ":5000:KOVARU:4600:ZED:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:"
              "1900:KOVARU:1850:KOVARU:1500:KOVARU:");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(ScoreFile, MissingFileBecomesACompleteTable) {
    game->WindowLoad();
    EXPECT_EQ(game->HighscoreText(), "");
    Update(250, "AB");
    EXPECT_EQ(folder.Read("Score.hsc"), ":250:AB:0::0::0::0::0::0::0::0::0::");
}

TEST_F(ScoreFile, ScoreBelowTheTableDoesNotRewriteTheFile) {
    folder.Write("Score.hsc", kDeliveredTable);
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(folder.File("Score.hsc"), past);
    Update(1100, "LOW");
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
    EXPECT_EQ(std::filesystem::last_write_time(folder.File("Score.hsc")), past);
}

TEST_F(ScoreFile, SaveThatCannotBeWrittenLeavesTheOldFile) {
    folder.Write("Score.hsc", kDeliveredTable);
    // A folder where the new text would be written makes the save fail, even for root.
    std::filesystem::create_directory(folder.File("Score.hsc.tmp"));
    Update(9999, "TOP");
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Score.hsc.tmp")));
}
}  // namespace
