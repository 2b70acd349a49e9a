// SPDX-License-Identifier: MIT
// Where the score table is read and saved: beside the program when its folder can be written,
// else in the player's own folder, started from the delivered table; failed saves are said.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ports/score_place.h"
#include "ports/score_store.h"
#include "support/test_mount.h"
#include "support/temp_folder.h"
#include "support/scenarios.h"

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
        scenario::DoneWith(game, score, name);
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
    scenario::DoneWith(game, 9999, game->Controls().NameLabel.caption);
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

// Another copy of the game (a thread stands in for it, or a process) holding the table's
// lock, for a while or until it is told to let go. The window's save never waits for it and
// never gives up on it: the score is saved once the lock is free, and nothing is reported.
struct BusyCase {
    const char* what;
    bool otherProcess;
    int holdMs;  // how long the other holds it after the window's save returned
};

void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.what; }

class BusyLock : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyLock, TheScoreIsSavedWhenTheLockFreesAndTheWindowNeverWaits) {
    const BusyCase& c = GetParam();
    TempFolder program{"program"};
    program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    TestGame game(program.Folder(), &place);
    game->WindowLoad();
    int held[2];  // the other holds the lock until this pipe is closed, then lets go
    ASSERT_EQ(pipe(held), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    auto holder = [&] {
        const int folder = ::open(program.Folder().c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(folder, LOCK_EX);
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(held[0], &byte, 1);  // returns when the write end is closed
        ::close(folder);
    };
    std::thread thread;
    pid_t process = -1;
    if (c.otherProcess) {
        process = fork();
        if (process == 0) {
            ::close(held[1]);
            holder();
            _exit(0);
        }
    } else {
        thread = std::thread(holder);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    scenario::DoneWith(game, 4600, "WAITED");
    // The window's save has returned while the other still holds the lock.
    EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable);
    EXPECT_NE(game->HighscoreText().find(":4600:WAITED:"), std::string::npos) << "the finish screen shows the score";
    EXPECT_EQ(place.PendingSaves(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
    ::close(held[1]);
    if (thread.joinable()) thread.join();
    if (process > 0) waitpid(process, nullptr, 0);
    place.WaitForSaves();
    EXPECT_NE(program.Read("Score.hsc").find(":4600:WAITED:"), std::string::npos) << program.Read("Score.hsc");
    EXPECT_EQ(place.Failures(), 0);
    EXPECT_TRUE(lines.empty());
    ::close(held[0]);
    ::close(ready[0]);
    ::close(ready[1]);
}

INSTANTIATE_TEST_SUITE_P(Scores, BusyLock,
                         ::testing::Values(BusyCase{"another copy, briefly", true, 0},
                                           BusyCase{"another copy, beyond the old three seconds", true, 3500},
                                           BusyCase{"a thread of this copy", false, 300}));

// A real failure after the wait is still reported, once.
TEST(ScorePlace, ASaveThatFailsAfterTheWaitIsReportedOnce) {
    TempFolder program{"program"};
    program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    place.SaveWhenFree([&] { place.SaveFailed(program.File("Score.hsc").string(), "Read-only file system"); });
    place.WaitForSaves();
    EXPECT_EQ(place.Failures(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Read-only file system"), std::string::npos);
}

// What stands where the table is read or where its folder goes, and the line that says it:
// each names the real cause, at start for a table that cannot be read, at the save for a
// folder that cannot be made.
struct CauseCase {
    const char* what;
    std::function<void(const TempFolder& program, const TempFolder& home)> make;
    bool save;  // the cause shows at a save (else at the start's read)
    std::vector<std::string> causes;  // the line holds one of these
};

void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.what; }

class Causes : public ::testing::TestWithParam<CauseCase> {};

TEST_P(Causes, TheLineNamesTheRealCause) {
    const CauseCase& c = GetParam();
    TempFolder program{"program"};
    TempFolder home{"home"};
    program.Write("Score.hsc", kDeliveredTable);
    std::unique_ptr<TestMount> readOnly;
    c.make(program, home);
    if (std::string(c.what).find("read-only") != std::string::npos) {
        if (geteuid() != 0) std::filesystem::permissions(home.Path(), std::filesystem::perms(0555));
        else if (!(readOnly = TestMount::ReadOnly(home.Path()))) GTEST_SKIP() << "cannot mount a read-only folder here";
    }
    std::vector<std::string> lines;
    const std::string userFolder = (home.Path() / "share" / "emberquiver").string();
    PlayerScorePlace place{program.Folder(), userFolder, [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return !true; }};
    TestGame game(program.Folder(), &place);
    game->WindowLoad();
    if (c.save) {
        scenario::DoneWith(game, 9999, "TOP");
    }
    readOnly.reset();
    std::filesystem::permissions(home.Path(), std::filesystem::perms(0755));
    ASSERT_EQ(lines.size(), 1u);
    bool named = false;
    for (const std::string& cause : c.causes) named = named || lines[0].find(cause) != std::string::npos;
    EXPECT_TRUE(named) << lines[0];
    EXPECT_EQ(lines[0].find("No such file or directory"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Scores, Causes,
    ::testing::Values(
        CauseCase{"a read-only home", [](const TempFolder&, const TempFolder&) {}, true,
                  {"the folder", "cannot be created (Read-only file system)", "cannot be created (Permission denied)"}},
        CauseCase{"a folder named like the table",
                  [](const TempFolder&, const TempFolder& home) {
                      std::filesystem::create_directories(home.Path() / "share/emberquiver/Score.hsc");
                  },
                  false, {"cannot read the score table", "Is a directory"}},
        CauseCase{"a link loop named like the table",
                  [](const TempFolder&, const TempFolder& home) {
                      std::filesystem::create_directories(home.Path() / "share/emberquiver");
                      std::filesystem::create_symlink("Score.hsc", home.Path() / "share/emberquiver/Score.hsc");
                  },
                  false, {"Too many levels of symbolic links"}},
        CauseCase{"a table larger than the program reads",
                  [](const TempFolder&, const TempFolder& home) {
                      home.Write("share/emberquiver/Score.hsc", std::string(kScoreFileCap + 1, ':'));
                  },
                  false, {"larger than the program reads"}}));

// A save whose table would pass the read cap is refused, and the table stays readable.
TEST(ScorePlace, ASaveNeverWritesATableTooLargeToReadBack) {
    TempFolder folder;
    const std::string table = folder.Write("Score.hsc", kDeliveredTable);
    const ScoreFileUpdate update = UpdateScoreFile(table, [](std::string& text) {
        text = ":9999:" + std::string(kScoreFileCap, 'N') + ":" + text.substr(1);
        return true;
    });
    EXPECT_FALSE(update.written);
    EXPECT_EQ(update.error, make_error_code(FileFault::TooLarge));
    const ScoreFileRead read = ReadScoreFileChecked(table);
    EXPECT_EQ(read.outcome, ScoreFileRead::Outcome::Read);
    EXPECT_EQ(read.text, kDeliveredTable);
}
}  // namespace
