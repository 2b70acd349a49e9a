// SPDX-License-Identifier: MIT
// Where the score table is read and saved: beside the program when its folder can be written,
// else in the player's own folder, started from the delivered table; failed saves are said.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <csignal>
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

// The folder's lock held by another (a thread here: its own open of the folder), until
// Free() or the end of the holder.
class FolderHolder {
public:
    explicit FolderHolder(const std::string& folder) : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
    }
    ~FolderHolder() { ::close(descriptor_); }
    void Free() { ::flock(descriptor_, LOCK_UN); }

private:
    int descriptor_;
};

using Seconds = std::chrono::duration<double>;

// The game's end while its save waits for a lock another copy holds: the end waits a bounded
// time, and either the save is made or its loss is said once.
struct EndCase {
    const char* what;
    int freeAfterMs;                  // the other lets go then (-1: not before the end is over)
    std::chrono::milliseconds most;   // the end's bound
    int giveUpAfterMs;                // a signal's second blow gives up then (-1: none)
    bool saved;
    double longestSeconds;            // the end is over by then at the latest
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }

class SaveAtTheEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SaveAtTheEnd, IsMadeOrItsLossSaidWithinTheBound) {
    const EndCase& c = GetParam();
    TempFolder program{"program"};
    program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    FolderHolder other(program.Folder());
    TestGame game(program.Folder(), &place);
    scenario::DoneWith(game, 4600, "LATE");
    ASSERT_EQ(place.PendingSaves(), 1);
    const auto start = std::chrono::steady_clock::now();
    std::thread meanwhile([&] {
        if (c.giveUpAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.giveUpAfterMs));
            place.GiveUpWaitsBy(std::chrono::steady_clock::now());
        }
        if (c.freeAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.freeAfterMs));
            other.Free();
        }
    });
    place.WaitForSaves(c.most);
    const double waited = Seconds(std::chrono::steady_clock::now() - start).count();
    meanwhile.join();
    EXPECT_LT(waited, c.longestSeconds);
    const bool saved = program.Read("Score.hsc").find(":4600:LATE:") != std::string::npos;
    EXPECT_EQ(saved, c.saved) << program.Read("Score.hsc");
    if (c.saved) {
        EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot save the score table " + program.File("Score.hsc").string() +
                                ": its lock stayed held by another copy of the game for "),
                  std::string::npos)
            << lines[0];
        EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scores, SaveAtTheEnd,
    ::testing::Values(EndCase{"freed within the bound", 800, std::chrono::milliseconds(3000), -1, true, 2.9},
                      EndCase{"held past the bound", -1, std::chrono::milliseconds(1000), -1, false, 2.5},
                      EndCase{"given up at once by a second signal", -1, std::chrono::milliseconds(30000), 300, false, 2.5}));

// The game ended by a signal (a logout, a shutdown, Ctrl+C) while its save waits for the
// lock: the program, another process here, finishes the save or says its loss on standard
// error, and ends by itself within the bound.
struct SignalCase {
    const char* what;
    std::vector<int> signals;  // sent 300 ms apart
    int freeAfterMs;           // after the first signal (-1: never)
    bool saved;
    double longestSeconds;     // from the first signal to the program's end
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.what; }

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, TheSaveIsFinishedOrItsLossSaid) {
    const SignalCase& c = GetParam();
    TempFolder program{"program"};
    program.Write("Score.hsc", kDeliveredTable);
    const int holder = ::open(program.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    int ready[2], errors[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(errors), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::dup2(errors[1], 2);
        {
            PlayerScorePlace place{program.Folder(), "", StandardErrorLine("game"), [](const std::string&) { return true; }};
            const int ending = CatchEndingSignals(place);
            TestGame window(program.Folder(), &place);
            scenario::DoneWith(window, 4600, "SIGNAL");
            (void)!::write(ready[1], "r", 1);
            // The window's loop, until a signal asks it to quit.
            pollfd quit{ending, POLLIN, 0};
            while (::poll(&quit, 1, -1) < 0) {
            }
        }  // the place's end waits for the save
        std::fflush(stderr);
        _exit(0);
    }
    ::close(errors[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const auto start = std::chrono::steady_clock::now();
    std::thread sender([&] {
        for (std::size_t i = 0; i < c.signals.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(game, c.signals[i]);
        }
    });
    std::thread freer([&] {
        if (c.freeAfterMs < 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(c.freeAfterMs));
        ::flock(holder, LOCK_UN);
    });
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    waitpid(game, &status, 0);
    const double took = Seconds(std::chrono::steady_clock::now() - start).count();
    sender.join();
    freer.join();
    ::close(holder);
    for (const int end : {ready[0], ready[1], errors[0]}) ::close(end);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
    EXPECT_LT(took, c.longestSeconds);
    const bool saved = program.Read("Score.hsc").find(":4600:SIGNAL:") != std::string::npos;
    EXPECT_EQ(saved, c.saved);
    if (!c.saved) {
        EXPECT_NE(said.find("waiting up to 5 s"), std::string::npos) << said;
    }
    const std::string loss = "game: cannot save the score table " + program.File("Score.hsc").string() +
                             ": its lock stayed held by another copy of the game for ";
    EXPECT_EQ(said.find(loss) != std::string::npos, !c.saved) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Scores, EndingSignal,
    ::testing::Values(SignalCase{"SIGTERM, the lock freed a second later", {SIGTERM}, 1000, true, 3.0},
                      SignalCase{"SIGHUP, the lock freed at once", {SIGHUP}, 100, true, 3.0},
                      SignalCase{"SIGINT, the lock never freed", {SIGINT}, -1, false, 7.0},
                      SignalCase{"SIGTERM twice, the lock never freed", {SIGTERM, SIGTERM}, -1, false, 2.0},
                      SignalCase{"Ctrl+C twice, the lock never freed", {SIGINT, SIGINT}, -1, false, 2.0}));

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
