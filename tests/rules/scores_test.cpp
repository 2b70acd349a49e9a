// SPDX-License-Identifier: MIT
// The score file beside the program: read at load, rewritten after a finished game.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "support/temp_folder.h"
#include "support/scenarios.h"

namespace {
class ScoreFile : public ::testing::Test {
protected:
    // Runs the table update as the done button does, with this score and name.
    void Update(std::int64_t score, const std::string& name) {
        scenario::DoneWith(game, score, name);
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
    // A table made read-only is not replaced, even by root.
    std::filesystem::permissions(folder.File("Score.hsc"), std::filesystem::perms(0444));
    Update(9999, "TOP");
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
    EXPECT_EQ(game->HighscoreText(), kDeliveredTable);
}

// The save writes under a fresh name of its own: whatever an earlier save left behind, even
// a folder, does not stand in its way.
TEST_F(ScoreFile, AnythingLeftFromAnEarlierSaveDoesNotStopTheSave) {
    folder.Write("Score.hsc", kDeliveredTable);
    std::filesystem::create_directory(folder.File("Score.hsc.tmp"));
    Update(9999, "TOP");
    EXPECT_EQ(folder.Read("Score.hsc").rfind(":9999:TOP:5000:KOVARU:", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Score.hsc.tmp")));
}
// A folder, a pipe or an endless device under the table's name: the window loads (no
// exception, no wait) with an empty table, and a finished game leaves the thing alone.
TEST_F(ScoreFile, SomethingOtherThanAFileUnderTheNameIsAnEmptyTableAndIsLeftAlone) {
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases{
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempFolder own;
        TestGame fresh{own.Folder()};
        const std::string path = own.File("Score.hsc").string();
        make(path);
        const auto type = std::filesystem::symlink_status(path).type();
        fresh->WindowLoad();
        EXPECT_EQ(fresh->HighscoreText(), "");
        scenario::DoneWith(fresh, 5000, fresh->Controls().NameLabel.caption);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        EXPECT_EQ(fresh->HighscoreText(), "");
    }
}
}  // namespace
