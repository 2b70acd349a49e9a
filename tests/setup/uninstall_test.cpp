// SPDX-License-Identifier: MIT
// The uninstall: its list read from the install steps, a removal that leaves only the
// player's table (or names what it could not remove), and how the program knows it is the
// uninstaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include "core/setup_window.h"
#include "core/uninstall.h"
#include "ports/regular_file.h"
#include "setup_doubles.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const Delivered[] = {"Score.hsc", "Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm",  "Burn.aux",
                                 "Lose.aux",  "Move.aux", "Power.aux",    "RICHTX32.OCX", "MSCOMCTL.OCX", "SHORT_C.09b",
                                 "Emberquiver.apf"};

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Every Copy step's destination is to go, whatever the rows hold; what only fills a gap stays.
struct ListCase {
    const char* what;
    StepAction action;
    enum { Removed, Kept, Folder, Nothing } becomes;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

class UninstallList : public ::testing::TestWithParam<ListCase> {};

TEST_P(UninstallList, FollowsTheStepsRows) {
    const ListCase& c = GetParam();
    std::vector<InstallStepRow> rows = InstallSteps();
    rows.insert(rows.end() - 2, InstallStepRow{"Copying...", false, {c.action}});
    const InstalledItems items = InstalledByTheSteps(rows);
    EXPECT_EQ(Has(items.files, c.action.destination), c.becomes == ListCase::Removed);
    EXPECT_EQ(Has(items.kept, c.action.destination), c.becomes == ListCase::Kept);
    EXPECT_EQ(Has(items.folders, c.action.destination), c.becomes == ListCase::Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UninstallList,
    ::testing::Values(
        ListCase{"a new tune", {StepActionKind::Copy, "\\Boss.xfm", "C:\\Program Files\\Emberquiver Game\\Music\\Boss.xfm", ""},
                 ListCase::Removed},
        ListCase{"a new program file", {StepActionKind::CopyRunnable, "\\Help.apf", "C:\\Program Files\\Emberquiver Game\\Help.exe", ""},
                 ListCase::Removed},
        ListCase{"a shortcut in another folder", {StepActionKind::Copy, "\\SHORT_C.09b", "C:\\Windows\\Desktop\\Emberquiver.lnk", ""},
                 ListCase::Removed},
        ListCase{"a new table filled only where empty",
                 {StepActionKind::CopyUnlessFilled, "\\Times.hsc", "C:\\Program Files\\Emberquiver Game\\Times.hsc", ""},
                 ListCase::Kept},
        ListCase{"a new folder", {StepActionKind::MakeFolder, "", "C:\\Program Files\\Emberquiver Game\\Levels", ""},
                 ListCase::Folder},
        ListCase{"a menu entry", {StepActionKind::WriteMenuEntry, "", "C:\\Program Files\\Emberquiver Game\\Menu.lnk", ""},
                 ListCase::Nothing}));

TEST(UninstallListOfTheSteps, NamesEveryCopyOnceAndFoldersInsideOut) {
    const InstalledItems items = InstalledByTheSteps();
    std::size_t copies = 0;
    for (const InstallStepRow& row : InstallSteps())
        for (const StepAction& action : row.actions)
            if (action.kind == StepActionKind::Copy || action.kind == StepActionKind::CopyRunnable) {
                ++copies;
                EXPECT_TRUE(Has(items.files, action.destination)) << action.destination;
            }
    EXPECT_EQ(items.files.size(), copies);
    EXPECT_TRUE(Has(items.files, InstalledGame));
    // The player's table and the system's libraries are never the uninstall's to take.
    EXPECT_TRUE(Has(items.kept, std::string(GameFolderPath) + "\\Score.hsc"));
    EXPECT_TRUE(Has(items.kept, "C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX"));
    const auto at = [&](const std::string& folder) {
        return std::find(items.folders.begin(), items.folders.end(), folder) - items.folders.begin();
    };
    EXPECT_LT(at(std::string(GameFolderPath) + "\\Music"), at(GameFolderPath));
    EXPECT_LT(at(std::string(GameFolderPath) + "\\Sounds"), at(GameFolderPath));
    EXPECT_LT(at(GameFolderPath), static_cast<std::ptrdiff_t>(items.folders.size()));
}

// A process number that surely no longer runs: a child that has ended.
long long EndedProcess() {
#ifdef _WIN32
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_list_tests --gtest_filter=-*";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
#else
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
#endif
}

long long OwnProcess() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return getpid();
#endif
}

// A file the system will not let go: on Windows opened here without delete sharing (as a
// running program's file is); elsewhere, where an open file can always be removed, the
// removal is refused by a stand-in.
class HoldingFiles : public DiskFileOperations {
public:
    ~HoldingFiles() override {
#ifdef _WIN32
        for (HANDLE handle : handles_) CloseHandle(handle);
#endif
    }
    void Hold(const fs::path& file) {
#ifdef _WIN32
        const HANDLE handle =
            CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << file.string();
        handles_.push_back(handle);
#else
        held_.insert(file);
#endif
    }
    std::error_code RemoveFile(const fs::path& file) override {
        if (held_.count(file) != 0) return std::make_error_code(std::errc::device_or_resource_busy);
        return DiskFileOperations::RemoveFile(file);
    }

private:
    std::set<fs::path> held_;
#ifdef _WIN32
    std::vector<HANDLE> handles_;
#endif
};

// Everything under the folder, as relative paths with "/" (folders end in "/").
std::set<std::string> Tree(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_directory()) name += "/";
        found.insert(name);
    }
    return found;
}

// A real install on a throwaway drive, then its removal.
class UninstallTest : public ::testing::Test {
protected:
    UninstallTest() {
        for (const char* name : Delivered) WriteFile(source / name, std::string("delivered ") + name);
        SetupWindow window(SetupPlaces{source, DriveMap(root), {}}, files, dialogs, starter);
        window.ClickInstallOrFinish();
        for (int tick = 0; tick < LastInstallStep; ++tick) window.StepTimerTick();
        EXPECT_EQ(window.Missed(), std::vector<std::string>{});
        before = Tree(root);
    }
    fs::path Game(const std::string& rest = "") const {
        return rest.empty() ? DriveMap(root).Map(GameFolderPath) : DriveMap(root).Map(std::string(GameFolderPath) + "\\" + rest);
    }
    std::vector<std::string> Uninstall() {
        return RemoveInstalled(InstalledByTheSteps(), InstalledPlaces{Game(), DriveMap(root)}, files);
    }

    TempFolder temp{"uninstall"};
    fs::path source = temp.Path() / "installer";
    fs::path root = temp.Path() / "drive_c";
    HoldingFiles files;
    RecordingDialogs dialogs;
    RecordingStarter starter;
    std::set<std::string> before;
};

// The drive as it was before the install: its base folders, and the player's table.
const std::set<std::string> kAfterUninstall = {
    "Documents and Settings/", "Documents and Settings/All Users/", "Documents and Settings/All Users/Start Menu/",
    "Documents and Settings/All Users/Start Menu/Programs/", "Program Files/", "Program Files/Emberquiver Game/",
    "Program Files/Emberquiver Game/Score.hsc", "Windows/", "Windows/Start Menu/", "Windows/Start Menu/Programs/"};

TEST_F(UninstallTest, LeavesOnlyThePlayersTableAndItsLeftoversGo) {
    ASSERT_TRUE(before.count("Program Files/Emberquiver Game/Music/Game.xfm"));
    ASSERT_TRUE(before.count("Windows/Start Menu/Programs/Emberquiver 4.1/Emberquiver.lnk"));
    WriteFile(Game("Score.hsc"), "9999\r\nPLAYER\r\n");
    // What the game's file layer may leave: a lock no one holds, a cut save of a process that
    // has ended; and the same beside a tune the installer was copying when the power went.
    const std::string ended = std::to_string(EndedProcess());
    WriteFile(Game("Score.hsc.lock"), "");
    WriteFile(Game(".Score.hsc." + ended + ".0"), "cut");
    WriteFile(Game("Music\\.Game.xfm." + ended + ".1"), "cut");
    EXPECT_EQ(Uninstall(), std::vector<std::string>{});
    EXPECT_EQ(Tree(root), kAfterUninstall);
    EXPECT_EQ(ReadFile(Game("Score.hsc")), "9999\r\nPLAYER\r\n");
}

TEST_F(UninstallTest, WhatIsInUseStays) {
    // A save in progress: its lock held, its temporary being written by a running process.
    const fs::path live = Game(".Score.hsc." + std::to_string(OwnProcess()) + ".0");
    WriteFile(live, "being written");
    WriteFile(Game("Score.hsc.lock"), "");
    // The saving copy is another thread, as it is another program: on Windows the lock is a
    // mutex, which the thread that owns it may take again.
    std::promise<bool> taken;
    std::promise<void> done;
    std::thread saving([&] {
        FileLock lock(Game("Score.hsc"));
        taken.set_value(!lock.TryFor(std::chrono::milliseconds(0)));
        done.get_future().wait();
    });
    ASSERT_TRUE(taken.get_future().get());
    // A folder under the lock's name is not the game's to remove.
    fs::create_directory(Game("Sounds\\Burn.aux.lock"));
    EXPECT_EQ(Uninstall(), std::vector<std::string>{});
    done.set_value();
    saving.join();
    EXPECT_TRUE(fs::exists(live));
#ifdef _WIN32
    // On Windows the lock is a mutex: the saving copy itself lets an old empty lock file go.
    EXPECT_FALSE(fs::exists(Game("Score.hsc.lock")));
#else
    EXPECT_TRUE(fs::exists(Game("Score.hsc.lock")));
#endif
    EXPECT_TRUE(fs::is_directory(Game("Sounds\\Burn.aux.lock")));
    EXPECT_FALSE(fs::exists(Game("Sounds\\Burn.aux")));
}

struct HeldCase {
    const char* what;
    std::vector<std::string> held;  // in the game's folder
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.what; }

class UninstallWithFilesHeld : public UninstallTest, public ::testing::WithParamInterface<HeldCase> {};

// A file held open (the game still running, a scanner reading a tune) stays and is named;
// everything else still goes, and the folders it is in stay.
TEST_P(UninstallWithFilesHeld, RemovesTheRestAndNamesWhatStays) {
    const HeldCase& c = GetParam();
    for (const std::string& file : c.held) files.Hold(Game(file));
    const std::vector<std::string> left = Uninstall();
    ASSERT_EQ(left.size(), c.held.size());
    std::set<std::string> expected = kAfterUninstall;
    for (std::size_t i = 0; i < c.held.size(); ++i) {
        const fs::path file = Game(c.held[i]);
        EXPECT_EQ(left[i].rfind(Utf8Path(file) + ": ", 0), 0u) << left[i];
        EXPECT_GT(left[i].size(), Utf8Path(file).size() + 2) << "a reason is given";
        std::string name = file.lexically_relative(root).generic_string();
        expected.insert(name);
        for (fs::path parent = fs::path(name).parent_path(); !parent.empty(); parent = parent.parent_path())
            expected.insert(parent.generic_string() + "/");
    }
    EXPECT_EQ(Tree(root), expected);
}

INSTANTIATE_TEST_SUITE_P(Held, UninstallWithFilesHeld,
                         ::testing::Values(HeldCase{"the game running", {"Emberquiver.exe"}},
                                           HeldCase{"a tune and an effect", {"Music\\Game.xfm", "Sounds\\Power.aux"}},
                                           HeldCase{"every tune", {"Music\\Game.xfm", "Music\\GameOver.xfm",
                                                                   "Music\\Score.xfm", "Music\\Title.xfm"}}));

TEST(UninstallerName, ADoubleClickOnTheUninstallerUninstalls) {
    const struct {
        fs::path program;
        bool asked;
        bool uninstalls;
    } cases[] = {
        {fs::path("game") / "Uninstall.exe", false, true},
        {fs::path("game") / "UNINSTALL.EXE", false, true},
        {fs::path("installer") / "setup.exe", false, false},
        {fs::path("installer") / "setup.exe", true, true},
        {fs::path("Uninstall.exe") / "setup.exe", false, false},
        {fs::path("game") / "Uninstall.exe.old", false, false},
        {fs::path("temp") / "emberquiver-uninstall-42.exe", true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsAsUninstaller(c.program, c.asked), c.uninstalls) << c.program.string();
}

TEST(ScoresStay, NamesEveryFolderThatHoldsATable) {
    const fs::path game = fs::path("Program Files") / "Emberquiver Game";
    const fs::path players = fs::path("Roaming") / "Emberquiver";
    EXPECT_EQ(ScoresStaySentence({}), "");
    EXPECT_EQ(ScoresStaySentence({game}), "Your scores stay in " + Utf8Path(game) + ".");
    EXPECT_EQ(ScoresStaySentence({players}), "Your scores stay in " + Utf8Path(players) + ".");
    EXPECT_EQ(ScoresStaySentence({game, players}),
              "Your scores stay in " + Utf8Path(game) + " and in " + Utf8Path(players) + ".");
}

// Where the closing words say the scores stay: only where a table really is.
TEST(ScoresStay, OnlyWhereATableIs) {
    TempFolder temp("tables");
    const fs::path game = temp.Path() / "Emberquiver Game", players = temp.Path() / "Emberquiver";
    const struct {
        bool inGame, inPlayers, playersNamed;
        std::vector<fs::path> found;
    } cases[] = {
        {false, false, true, {}},
        {true, false, true, {game}},
        {false, true, true, {players}},
        {true, true, true, {game, players}},
        {true, true, false, {game}},  // no player's folder on this system
    };
    DiskFileOperations files;
    for (const auto& c : cases) {
        fs::remove_all(game);
        fs::remove_all(players);
        fs::create_directories(game / "Music");
        fs::create_directories(players / "Score.hsc");  // a folder is no table
        if (c.inGame) WriteFile(game / "Score.hsc", "9999\r\nPLAYER\r\n");
        if (c.inPlayers) {
            fs::remove(players / "Score.hsc");
            WriteFile(players / "Score.hsc", "");
        }
        EXPECT_EQ(ScoreTableFolders(game, c.playersNamed ? players : fs::path(), files), c.found)
            << c.inGame << c.inPlayers << c.playersNamed;
    }
}

}  // namespace
