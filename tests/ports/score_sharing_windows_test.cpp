// SPDX-License-Identifier: MIT
// The score table on Windows against other programs that hold it open (a virus scanner, a
// backup, an editor), and the lock two copies of the game take turns on, which leaves no file
// beside the table.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/score_table.h"
#include "ports/score_place.h"
#include "ports/score_store.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

namespace {
// Builds the edit a save applies under the lock. It parses the text it is handed, places the
// score, and writes the table back into the same string. It returns false without touching the
// text when InsertScore does not place the score. Score and name are captured by value, so the
// returned edit does not depend on the caller's variables.
ScoreEdit Insert(std::int64_t score, std::string name) {
    return [score, name](std::string& text) {
        ScoreTable table = ParseScoreTable(text);
        if (!InsertScore(table, score, name)) return false;
        text = ScoreTableText(table);
        return true;
    };
}

// Another program holding the file open with the given sharing, for `holdMs`.
class Holder {
public:
    // Opens the existing table for reading and writing with the given sharing. With sharing 0, no
    // other open of the file succeeds. With read and write sharing but no FILE_SHARE_DELETE, the
    // file still cannot be deleted or renamed over while it is held. A thread closes the handle
    // after holdMs, so the test goes on while the file is held.
    Holder(const fs::path& file, DWORD share, int holdMs)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
        // The streamed error code is only evaluated when the check fails, that is right after
        // CreateFileW has failed.
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << GetLastError();
        thread_ = std::thread([this, holdMs] {
            Sleep(static_cast<DWORD>(holdMs));
            CloseHandle(handle_);
        });
    }
    // The join makes leaving a Holder's scope wait out the whole hold, so code after the scope
    // sees the file released.
    ~Holder() { thread_.join(); }

private:
    HANDLE handle_;
    std::thread thread_;
};

// Lists the entry names directly in the folder, without descending into subfolders, so a test can
// check that only Score.hsc is left.
std::vector<std::string> Names(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
    return names;
}

// what names the case in test output through PrintTo; share and holdMs configure the Holder; saved
// says whether the score must be in the file afterwards.
struct HeldCase {
    const char* what;
    DWORD share;
    int holdMs;
    bool saved;
};

// Lets GoogleTest print a case by its description instead of its raw bytes.
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.what; }

class HeldTable : public ::testing::TestWithParam<HeldCase> {};

// The game's save while the table is held: the window's part returns at once, the save goes
// on off its thread and is made once the other lets go, or after three seconds fails with a
// line that names the program-held file.
TEST_P(HeldTable, TheWindowStaysFreeAndTheSaveWaitsABoundedTime) {
    const HeldCase& c = GetParam();
    TempFolder program{"held"};
    const std::string table = program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    // Each line the place reports is collected into lines; the second callback returns true for
    // any string it is given.
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    TestGame game(program.Folder(), &place);
    game->WindowLoad();
    double windowSeconds = 0, saveSeconds = 0;
    {
        // The holder opens the table only after WindowLoad, so the start read is undisturbed and
        // only the save meets the held file.
        Holder other(table, c.share, c.holdMs);
        // Only DoneWith is timed into windowSeconds, and it must stay under a second even when the
        // hold lasts five.
        const auto start = std::chrono::steady_clock::now();
        scenario::DoneWith(game, 4600, "HELD");
        windowSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(place.PendingSaves(), 1) << "the save goes on off the window's thread";
        // saveSeconds is taken before the scope ends, so it measures when the save finished or
        // gave up, not when the holder let go.
        place.WaitForSaves();
        saveSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
    }
    EXPECT_LT(windowSeconds, 1.0);
    const std::string after = program.Read("Score.hsc");
    // The new entry appears as ":4600:HELD:" exactly when the case expects the save to have gone
    // in.
    EXPECT_EQ(after.find(":4600:HELD:") != std::string::npos, c.saved) << after;
    if (c.saved) {
        // The streamed front() is only evaluated when the check fails, that is when lines has an
        // element.
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(place.Failures(), 0);
    } else {
        // A failed save leaves the delivered table byte for byte.
        EXPECT_EQ(after, kDeliveredTable);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "cannot save the score table " + table + ": another program holds it open");
        // With a five-second hold, finishing between 2.5 and 4.9 seconds shows the save waited a
        // bounded time and gave up before the holder let go.
        EXPECT_GT(saveSeconds, 2.5);
        EXPECT_LT(saveSeconds, 4.9) << "given up before the other let go";
    }
    EXPECT_EQ(Names(program), std::vector<std::string>{"Score.hsc"}) << "no temporary and no lock file left";
}

// The half-second and two-second holds end inside the save's wait and expect success. The
// five-second holds outlast it and expect the failure line. Each length runs once with no sharing
// and once with read and write sharing.
INSTANTIATE_TEST_SUITE_P(
    Scores, HeldTable,
    ::testing::Values(HeldCase{"no sharing, half a second", 0, 500, true},
                      HeldCase{"no sharing, two seconds", 0, 2000, true},
                      HeldCase{"no sharing, five seconds", 0, 5000, false},
                      HeldCase{"read and write sharing, half a second", FILE_SHARE_READ | FILE_SHARE_WRITE, 500, true},
                      HeldCase{"read and write sharing, two seconds", FILE_SHARE_READ | FILE_SHARE_WRITE, 2000, true},
                      HeldCase{"read and write sharing, five seconds", FILE_SHARE_READ | FILE_SHARE_WRITE, 5000, false}));

// Held only while the game starts: the start says so without claiming that no score will be
// saved, and the later save goes in.
TEST(HeldTableAtTheStart, IsSaidOnceAndTheLaterSaveSucceeds) {
    TempFolder program{"start"};
    const std::string table = program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    TestGame game(program.Folder(), &place);
    {
        // The 700 ms hold covers only WindowLoad. Leaving the scope waits for the release, so the
        // later save meets a free file.
        Holder other(table, 0, 700);
        game->WindowLoad();
    }
    ASSERT_EQ(lines.size(), 1u);
    // The line says the table shows empty for now and must not claim that no score will be saved.
    EXPECT_EQ(lines[0], "cannot read the score table " + table +
                            ": another program holds it open; the table shows empty until it can be read");
    scenario::DoneWith(game, 4600, "LATER");
    place.WaitForSaves();
    // 4600 must sit straight after the delivered table's 5000 entry. The save therefore worked on
    // the file as read then, not on the empty table the start showed.
    EXPECT_NE(program.Read("Score.hsc").find(":5000:KOVARU:4600:LATER:"), std::string::npos) << program.Read("Score.hsc");
    // Still one line: the successful save adds no message.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(place.Failures(), 0);
}

// What may stand beside the table under the name earlier versions locked: the save goes on
// (its lock is no file), an empty lock file they left is removed, anything else is left alone.
struct BesideCase {
    // what is also matched against "holds open" to choose the held variant; make lays out what
    // stands under Score.hsc.lock before the save.
    const char* what;
    void (*make)(const TempFolder& folder);
    bool lockLeft;  // Score.hsc.lock is there after the save
};

void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.what; }

class BesideTheTable : public ::testing::TestWithParam<BesideCase> {};

TEST_P(BesideTheTable, TheSaveGoesOnAndOnlyTheTableIsLeft) {
    const BesideCase& c = GetParam();
    TempFolder program{"beside"};
    const std::string table = program.Write("Score.hsc", kDeliveredTable);
    c.make(program);
    HANDLE earlierCopy = INVALID_HANDLE_VALUE;
    // For the case whose description contains "holds open", the lock file is also opened with
    // read, write and delete sharing. The save then meets a file that another handle has open.
    // That handle is closed right after the save.
    if (std::string(c.what).find("holds open") != std::string::npos)
        earlierCopy = CreateFileW(program.File("Score.hsc.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    // Saves straight through the store with the test's own edit, without the game.
    const ScoreFileUpdate update = UpdateScoreFile(table, Insert(4600, "BESIDE"));
    if (earlierCopy != INVALID_HANDLE_VALUE) CloseHandle(earlierCopy);
    EXPECT_TRUE(update.written) << update.error.message();
    EXPECT_NE(program.Read("Score.hsc").find(":4600:BESIDE:"), std::string::npos);
    // fs::exists is also true for a folder, so the folder case is checked by this same line.
    EXPECT_EQ(fs::exists(program.File("Score.hsc.lock")), c.lockLeft);
    SetFileAttributesW(program.File("Score.hsc.lock").c_str(), FILE_ATTRIBUTE_NORMAL);  // for the folder's removal
}

// Only "nothing" and the empty, unheld leftover expect no lock file afterwards. A folder, a
// read-only file, a file with content and a file still held open must all remain.
INSTANTIATE_TEST_SUITE_P(
    Scores, BesideTheTable,
    ::testing::Values(
        BesideCase{"nothing", [](const TempFolder&) {}, false},
        BesideCase{"an empty lock file an earlier version left", [](const TempFolder& f) { f.Write("Score.hsc.lock", ""); }, false},
        BesideCase{"a folder under the lock file's name",
                   [](const TempFolder& f) { fs::create_directory(f.File("Score.hsc.lock")); }, true},
        BesideCase{"a read-only lock file",
                   [](const TempFolder& f) {
                       f.Write("Score.hsc.lock", "");
                       // The read-only attribute is cleared again at the test's end so the
                       // temporary folder can be removed.
                       SetFileAttributesW(f.File("Score.hsc.lock").c_str(), FILE_ATTRIBUTE_READONLY);
                   },
                   true},
        BesideCase{"a file of the player's under that name", [](const TempFolder& f) { f.Write("Score.hsc.lock", "notes"); }, true},
        BesideCase{"an empty lock file an earlier copy still holds open", [](const TempFolder& f) { f.Write("Score.hsc.lock", ""); },
                   true}));

// The same folder by other paths: its short name, other capitals, and under Wine the same
// folder through the drive that shows the whole Unix tree.
std::vector<std::pair<std::string, fs::path>> OtherPaths(const TempFolder& folder) {
    // Each entry pairs a label for failure messages with a path to Score.hsc through another name
    // of the same folder.
    std::vector<std::pair<std::string, fs::path>> paths;
    wchar_t shortName[MAX_PATH];
    // GetShortPathNameW returns 0 on failure and the needed size when the buffer is too small, so
    // only a value from 1 to MAX_PATH-1 is a complete result. A short name equal to the long path
    // is not another path and is skipped.
    if (const DWORD n = GetShortPathNameW(folder.Path().c_str(), shortName, MAX_PATH); n > 0 && n < MAX_PATH &&
                                                                                     fs::path(shortName) != folder.Path())
        paths.emplace_back("its short name", fs::path(shortName) / "Score.hsc");
    std::wstring upper = folder.Path().wstring();
    // Upper-cases the whole path in place. Windows matches file names without regard to case, so
    // this still reaches the same folder.
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    paths.emplace_back("other capitals", fs::path(upper) / "Score.hsc");
    // Tried only when WINEPREFIX is set and the folder is on drive C.
    if (const wchar_t* prefix = _wgetenv(L"WINEPREFIX"); prefix != nullptr && folder.Path().wstring().rfind(L"C:\\", 0) == 0) {
        std::wstring unix = std::wstring(L"Z:") + prefix + L"/drive_c/" + folder.Path().wstring().substr(3);
        for (wchar_t& c : unix)
            if (c == L'/') c = L'\\';
        // Added only if that drive really shows the folder.
        if (fs::exists(unix)) paths.emplace_back("another drive", fs::path(unix) / "Score.hsc");
    }
    return paths;
}

// Two copies reaching one table by different paths take the same lock, and lose nothing.
TEST(TableLock, OneLockForEveryPathToTheTable) {
    TempFolder folder{"one table by many paths"};
    const fs::path table = folder.File("Score.hsc");
    for (const auto& [what, other] : OtherPaths(folder)) {
        {
            FileLock mine(table);
            // TryFor returns an error code that is empty on success, so ASSERT_FALSE means this
            // copy now holds the lock.
            ASSERT_FALSE(mine.TryFor(std::chrono::milliseconds(0))) << what;
            std::error_code theirs;
            // The thread is joined at once while mine still holds the lock, so the lock taken
            // through the other path must give up after 100 ms with
            // resource_unavailable_try_again.
            std::thread([&, other = other] { theirs = FileLock(other).TryFor(std::chrono::milliseconds(100)); }).join();
            EXPECT_EQ(theirs, std::errc::resource_unavailable_try_again) << what << ": " << other;
        }
        int lost = 0;
        for (int round = 0; round < 10; ++round) {
            // Empties the table each round, so the ten scores saved in that round are its only
            // entries.
            std::ofstream(table, std::ios::binary | std::ios::trunc).flush();
            auto copy = [](const fs::path& path, std::int64_t from) {
                // Each copy saves five scores ten apart, and the second starts five higher. With
                // round 0, the two copies save 3000, 3005, and so on up to 3045: ten scores across
                // both.
                for (std::int64_t score = from; score < from + 50; score += 10) {
                    const ScoreEdit edit = Insert(score, "P" + std::to_string(score));
                    // A first try that finds the lock busy is followed by a second call that waits
                    // with kWaitForTheLock.
                    if (UpdateScoreFile(path.string(), edit).busy) UpdateScoreFile(path.string(), edit, kWaitForTheLock);
                }
            };
            std::thread second(copy, other, 3005 + round);
            copy(table, 3000 + round);
            second.join();
            const std::string saved = ReadScoreFile(table.string());
            // Looks for each of the round's ten scores by its ":score:Pscore:" entry. lost adds up
            // over all ten rounds, hence 100 in the message.
            for (std::int64_t score = 3000 + round; score < 3050 + round; score += 5)
                if (saved.find(":" + std::to_string(score) + ":P" + std::to_string(score) + ":") == std::string::npos) ++lost;
        }
        EXPECT_EQ(lost, 0) << what << ": scores lost of 100";
    }
    // After every path has been tried, neither the lock nor any temporary has left a file.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"Score.hsc"});
}

// The game quit while another copy holds the lock for good: the end says why it gave up.
TEST(TableLock, TheEndGivesUpAHeldLockInTime) {
    TempFolder program{"quit"};
    const std::string table = program.Write("Score.hsc", kDeliveredTable);
    std::vector<std::string> lines;
    PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                           [](const std::string&) { return true; }};
    // Manual-reset events: held tells the test that the other thread has the lock, and release
    // lets that thread go.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The other thread takes the lock without waiting and keeps it until release is set.
    std::thread other([&] {
        FileLock lock{fs::path(table)};
        EXPECT_FALSE(lock.TryFor(std::chrono::milliseconds(0)));
        SetEvent(held);
        WaitForSingleObject(release, INFINITE);
    });
    // The game starts only once the lock is held, so its save cannot slip in first.
    WaitForSingleObject(held, INFINITE);
    TestGame game(program.Folder(), &place);
    scenario::DoneWith(game, 4600, "QUIT");
    const auto start = std::chrono::steady_clock::now();
    // Waits at most a second for the background save and times that wait, which must stay under
    // three seconds.
    place.WaitForSaves(std::chrono::milliseconds(1000));
    const double waited = Seconds(std::chrono::steady_clock::now() - start).count();
    // Releasing only after the wait keeps the lock held through the whole save attempt.
    SetEvent(release);
    other.join();
    CloseHandle(release);
    CloseHandle(held);
    EXPECT_LT(waited, 3.0);
    ASSERT_EQ(lines.size(), 1u);
    // rfind at position 0 checks that the line starts with this text; the duration that follows is
    // not checked.
    EXPECT_EQ(lines[0].rfind("cannot save the score table " + table + ": its lock stayed held by another copy of the game for ", 0), 0u)
        << lines[0];
    EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable);
}
}  // namespace
