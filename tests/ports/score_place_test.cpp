// SPDX-License-Identifier: MIT
// Where the score table is read and saved: beside the program when its folder can be written,
// else in the player's own folder, started from the delivered table; failed saves are said.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ports/score_place.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
struct ChoiceCase {
    bool writable;
    std::string userFolder;
    bool userTable;
    std::string read, save;
};

TEST(ScorePlace, ChoosesBesideTheProgramOrThePlayersFolder) {
    const std::vector<ChoiceCase> cases{
        {true, "/home/p/.local/share/emberquiver", true, "/g/Score.hsc", "/g/Score.hsc"},
        {true, "", false, "/g/Score.hsc", "/g/Score.hsc"},
        {false, "/home/p/.local/share/emberquiver", false, "/g/Score.hsc",
         "/home/p/.local/share/emberquiver/Score.hsc"},
        {false, "/home/p/.local/share/emberquiver", true, "/home/p/.local/share/emberquiver/Score.hsc",
         "/home/p/.local/share/emberquiver/Score.hsc"},
        {false, "", false, "/g/Score.hsc", "/g/Score.hsc"},
    };
    for (const ChoiceCase& c : cases) {
        const ScorePaths paths = ChooseScorePaths("/g", c.writable, c.userFolder, c.userTable);
        EXPECT_EQ(paths.read, c.read) << c.writable << " " << c.userFolder << " " << c.userTable;
        EXPECT_EQ(paths.save, c.save) << c.writable << " " << c.userFolder << " " << c.userTable;
    }
}

TEST(ScorePlace, ThePlayersFolderFollowsTheBaseDirectoryRules) {
    const std::vector<std::tuple<const char*, const char*, std::string>> cases{
        {"/x/data", "/home/p", "/x/data/emberquiver"},
        {nullptr, "/home/p", "/home/p/.local/share/emberquiver"},
        {"", "/home/p", "/home/p/.local/share/emberquiver"},
        {"relative/data", "/home/p", "/home/p/.local/share/emberquiver"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& [xdg, home, expected] : cases)
        EXPECT_EQ(UserDataFolder(xdg, home), expected) << (xdg ? xdg : "(unset)") << " " << (home ? home : "(unset)");
}

// The installed game: a program folder it may not write, and a player's folder not made yet.
class ReadOnlyInstall : public ::testing::Test {
protected:
    ReadOnlyInstall() { program.Write("Score.hsc", kDeliveredTable); }
    void Update(TestGame& game, std::int64_t score, const std::string& name) {
        game.State().Score = score;
        game.Controls().NameLabel.caption = name;
        GameWindowAccess::UpdateHighScore(*game.window);
    }
    TempFolder program{"program"};
    TempFolder home{"home"};
    std::string userFolder = (home.Path() / "share" / "emberquiver").string();
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), userFolder, [this](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return false; }};
};

TEST_F(ReadOnlyInstall, FirstSaveStartsThePlayersTableFromTheDeliveredOne) {
    TestGame game(program.Folder(), &place);
    game->WindowLoad();
    EXPECT_EQ(game->HighscoreText(), kDeliveredTable) << "read from the delivered table";
    Update(game, 4600, "ZED");
    EXPECT_EQ(home.Read("share/emberquiver/Score.hsc"),
              ":5000:KOVARU:4600:ZED:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:"
              "1900:KOVARU:1850:KOVARU:1500:KOVARU:");
    EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable) << "the delivered table is never written";
    EXPECT_EQ(place.ReadPath(), (home.Path() / "share/emberquiver/Score.hsc").string());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(place.Failures(), 0);
}

TEST_F(ReadOnlyInstall, LaterGamesReadAndUpdateThePlayersTable) {
    home.Write("share/emberquiver/Score.hsc", ":100:MINE:" + kDeliveredTable.substr(1));
    TestGame game(program.Folder(), &place);
    game->WindowLoad();
    EXPECT_EQ(game->HighscoreText().substr(0, 10), ":100:MINE:");
    Update(game, 200, "TWO");
    EXPECT_EQ(home.Read("share/emberquiver/Score.hsc").substr(0, 18), ":200:TWO:100:MINE:");
}

TEST_F(ReadOnlyInstall, AWritableProgramFolderKeepsItsTable) {
    PlayerScorePlace beside(program.Folder(), userFolder, [this](const std::string& line) { lines.push_back(line); },
                            [](const std::string&) { return true; });
    TestGame game(program.Folder(), &beside);
    Update(game, 4600, "ZED");
    EXPECT_EQ(program.Read("Score.hsc").substr(0, 24), ":5000:KOVARU:4600:ZED:45");
    EXPECT_FALSE(std::filesystem::exists(userFolder)) << "the player's folder is made only when used";
}

TEST_F(ReadOnlyInstall, ASaveThatFailsIsReportedOnceWithTheFileAndTheReason) {
    // A file where the player's folder should be: the folder cannot be made, even by root.
    home.Write("share", "not a folder");
    TestGame game(program.Folder(), &place);
    Update(game, 9999, "TOP");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot save the score table " + userFolder + "/Score.hsc: "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("Not a directory"), std::string::npos) << lines[0];
    EXPECT_EQ(place.Failures(), 1);
    EXPECT_EQ(place.LastFailure().rfind(userFolder, 0), 0u);
    EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable);
    Update(game, 10, "LOW");  // below the table: nothing to save, nothing to report
    EXPECT_EQ(place.Failures(), 1);
}

TEST(ScorePlace, TheFoldersOwnPlaceReportsAFailedSaveToo) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    // A table without write permission is never replaced, not even by root: the save fails.
    std::filesystem::permissions(folder.File("Score.hsc"), std::filesystem::perms(0444));
    std::vector<std::string> lines;
    FolderScorePlace place(folder.Folder(), [&lines](const std::string& line) { lines.push_back(line); });
    TestGame game(folder.Folder(), &place);
    game.State().Score = 9999;
    GameWindowAccess::UpdateHighScore(*game.window);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("cannot save the score table " + folder.File("Score.hsc").string() + ": ", 0), 0u)
        << lines[0];
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
}

TEST(ScorePlace, AFolderIsWritableWhenThisProcessMayCreateFilesThere) {
    TempFolder folder;
    EXPECT_TRUE(FolderWritable(folder.Folder()));
    EXPECT_FALSE(FolderWritable(folder.File("missing").string()));
    if (geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(FolderWritable(folder.Folder()));
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
}
}  // namespace
