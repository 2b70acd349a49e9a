// SPDX-License-Identifier: MIT
// The installation through the window's events, on a throwaway drive.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/menu_entry.h"
#include "core/setup_window.h"
#include "setup_doubles.h"

namespace fs = std::filesystem;

namespace {

const char* const Delivered[] = {"Score.hsc", "Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm",  "Burn.aux",
                                 "Lose.aux",  "Move.aux", "Power.aux",    "RICHTX32.OCX", "MSCOMCTL.OCX", "SHORT_C.09b",
                                 "Emberquiver.apf"};

// The three Windows-style roots that every step writes under; OnDrive maps each of them onto a
// folder beneath the fixture's `root`.
constexpr const char* Game = "C:\\Program Files\\Emberquiver Game";
constexpr const char* AllUsers = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Emberquiver 4.1";
constexpr const char* Windows = "C:\\Windows\\Start Menu\\Programs\\Emberquiver 4.1";

// What a step leaves on the drive: a folder, a copy of a delivered file, or nothing.
struct Result {
    // A Windows-style path, checked through OnDrive; when `copyOf` is set, the file there must
    // read "delivered " plus that name.
    std::string path;
    std::optional<std::string> copyOf;  // source name; empty optional for a folder
};

// One install step: the number of the tick that runs it (1 to 14), the status caption it must
// leave, and what it must put on the drive. Steps with no results are checked only by their
// caption.
struct StepCase {
    int step;
    std::string caption;
    std::vector<Result> results;
};

// Joins with a backslash, so In(Game, "Music") gives "C:\Program Files\Emberquiver Game\Music".
std::string In(const char* folder, const std::string& rest) { return std::string(folder) + "\\" + rest; }

// The expected sequence, one row per tick. Step 13 puts "Emberquiver.apf" down under the name
// "Emberquiver.exe". Step 14 makes both shortcuts from the same "SHORT_C.09b" source.
std::vector<StepCase> StepCases() {
    return {
        {1, "Making Folders...", {{Game, {}}, {In(Game, "Music"), {}}, {In(Game, "Sounds"), {}}, {AllUsers, {}}, {Windows, {}}}},
        // No "C:\WINDOWS\SYSTEM" on a fresh drive: the library copies fail and are passed over.
        {2, "Copying... C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX", {}},
        {3, "Copying... C:\\WINDOWS\\SYSTEM\\MSCOMCTL.OCX", {}},
        {4, "Copying... C:\\Program Files\\Emberquiver Game\\Score.hsc", {{In(Game, "Score.hsc"), "Score.hsc"}}},
        {5, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\Game.xfm", {{In(Game, "Music\\Game.xfm"), "Game.xfm"}}},
        {6, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\GameOver.xfm",
         {{In(Game, "Music\\GameOver.xfm"), "GameOver.xfm"}}},
        {7, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\Score.xfm", {{In(Game, "Music\\Score.xfm"), "Score.xfm"}}},
        {8, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\Title.xfm", {{In(Game, "Music\\Title.xfm"), "Title.xfm"}}},
        {9, "Copying... C:\\Program Files\\Emberquiver Game\\Sounds\\Burn.aux", {{In(Game, "Sounds\\Burn.aux"), "Burn.aux"}}},
        {10, "Copying... C:\\Program Files\\Emberquiver Game\\Sounds\\Lose.aux", {{In(Game, "Sounds\\Lose.aux"), "Lose.aux"}}},
        {11, "Copying... C:\\Program Files\\Emberquiver Game\\Sounds\\Move.aux", {{In(Game, "Sounds\\Move.aux"), "Move.aux"}}},
        {12, "Copying... C:\\Program Files\\Emberquiver Game\\Sounds\\Power.aux", {{In(Game, "Sounds\\Power.aux"), "Power.aux"}}},
        {13, "Copying... C:\\Program Files\\Emberquiver Game\\Emberquiver.exe",
         {{In(Game, "Emberquiver.exe"), "Emberquiver.apf"}}},
        {14, "Making Shortcuts...",
         {{In(AllUsers, "Emberquiver.lnk"), "SHORT_C.09b"}, {In(Windows, "Emberquiver.lnk"), "SHORT_C.09b"}}},
    };
}

// Fixture that holds a source folder of delivered files, a throwaway drive root and a menu folder,
// all under one temporary folder.
class SetupTest : public ::testing::Test {
protected:
    // Each delivered file holds "delivered <name>", so any copy can be traced back to its source.
    // The program file is set to 0644, so the run bit checked in InstalledGameGetsItsRunBit cannot
    // come from the source.
    SetupTest() {
        for (const char* name : Delivered) WriteFile(source / name, std::string("delivered ") + name);
        fs::permissions(source / "Emberquiver.apf", fs::perms(0644));
    }

    // The window is built on first use, so a test can first change the source, the drive or
    // `dialogs.answerYes`. ReadyWindowWaitsForInstall shows that building it leaves `root`
    // uncreated.
    SetupWindow& Window() {
        if (!window) window = std::make_unique<SetupWindow>(SetupPlaces{source, DriveMap(root), menu}, files, dialogs, starter);
        return *window;
    }
    // Each call is one timer event. FifteenthTickEndsTheSequence and the cancel test rely on ticks
    // doing nothing while the step timer is off.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) Window().StepTimerTick();
    }
    // Maps a Windows-style path to the real file under `root`, using the same mapping the window
    // was built with.
    fs::path OnDrive(const std::string& windowsPath) const { return DriveMap(root).Map(windowsPath); }

    // Every result of the steps up to `done` is on the drive, and nothing of a later step.
    void ExpectStepsDone(int done) {
        for (const auto& row : StepCases())
            for (const auto& result : row.results) {
                const fs::path path = OnDrive(result.path);
                SCOPED_TRACE(path.string());
                // A later step's result must be absent. A result with no `copyOf` must be a
                // folder. Any other result must hold its source's text.
                if (row.step > done) EXPECT_FALSE(fs::exists(path));
                else if (!result.copyOf) EXPECT_TRUE(fs::is_directory(path));
                else EXPECT_EQ(ReadFile(path), "delivered " + *result.copyOf);
            }
    }

    // `temp` is declared before the paths that are built from temp.Path(). `window` is declared
    // last, so it is destroyed before the files, dialogs and starter it was given.
    TempFolder temp;
    fs::path source = temp.Path() / "installer";
    fs::path root = temp.Path() / "drive_c";
    fs::path menu = temp.Path() / "applications";
    DiskFileOperations files;
    RecordingDialogs dialogs;
    RecordingStarter starter;
    std::unique_ptr<SetupWindow> window;
};

TEST_F(SetupTest, ReadyWindowWaitsForInstall) {
    const SetupControls& controls = Window().Controls();
    EXPECT_EQ(controls.heading, "Setup is ready to install program files.");
    EXPECT_EQ(controls.status, "Click Install To Begin");
    EXPECT_EQ(controls.installCaption, "&Install");
    EXPECT_FALSE(controls.barShown);
    EXPECT_FALSE(controls.stepTimerOn);
    EXPECT_FALSE(fs::exists(root));
}

// The bar starts at 1 and grows 18 per step: step 1 gives 19 and step 14 gives 1 + 18 × 14 = 253.
// InstallStep then names the next step.
TEST_F(SetupTest, EachTickRunsOneStepInOrderAndWidensTheBar) {
    Window().ClickInstallOrFinish();
    EXPECT_EQ(Window().Controls().heading, "Setup Is Installing Files");
    EXPECT_TRUE(Window().Controls().barShown);
    EXPECT_TRUE(Window().Controls().stepTimerOn);
    ExpectStepsDone(0);
    for (const auto& row : StepCases()) {
        SCOPED_TRACE(row.step);
        Ticks(1);
        EXPECT_EQ(Window().Controls().status, row.caption);
        EXPECT_EQ(Window().Controls().barWidth, 1 + 18 * row.step);
        EXPECT_EQ(Window().InstallStep(), row.step + 1);
        ExpectStepsDone(row.step);
        EXPECT_TRUE(dialogs.messages.empty());
    }
    // The system folder is never created, so the library copies of steps 2 and 3 fail without
    // raising any dialog.
    EXPECT_FALSE(fs::exists(OnDrive("C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX")));
}

// Tick 15 runs no step. It turns the timer off, relabels the button "Finish" and shows one
// message. The status and the 253-pixel bar stay as step 14 left them.
TEST_F(SetupTest, FifteenthTickEndsTheSequence) {
    Window().ClickInstallOrFinish();
    Ticks(15);
    const SetupControls& controls = Window().Controls();
    EXPECT_FALSE(controls.stepTimerOn);
    EXPECT_EQ(controls.installCaption, "Finish");
    EXPECT_EQ(controls.status, "Making Shortcuts...");
    EXPECT_EQ(controls.barWidth, 253);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Setup has finished installing.");
    EXPECT_EQ(dialogs.messages[0].title, "Emberquiver Version 4.1");
    Ticks(3);  // a disabled timer does not tick on
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A second Install resets the step counter to 1 but keeps the bar at 91 after five steps. Fifteen
// more ticks add 14 steps, giving 1 + 19 × 18 = 343.
TEST_F(SetupTest, InstallPressedAgainStartsOverAndTheBarKeepsGrowing) {
    Window().ClickInstallOrFinish();
    Ticks(5);
    Window().ClickInstallOrFinish();
    EXPECT_EQ(Window().InstallStep(), 1);
    EXPECT_EQ(Window().Controls().barWidth, 1 + 5 * 18);
    Ticks(1);
    EXPECT_EQ(Window().Controls().status, "Making Folders...");
    Ticks(14);
    EXPECT_EQ(Window().Controls().barWidth, 1 + 19 * 18);
    EXPECT_EQ(Window().Controls().installCaption, "Finish");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    ExpectStepsDone(14);
}

// After six ticks, Cancel ends the window and stops the timer. Nine more ticks leave only steps 1
// to 6 on the drive, and no menu entry is written.
TEST_F(SetupTest, CancelAfterStepSixLeavesWhatIsDoneAndCopiesNothingMore) {
    Window().ClickInstallOrFinish();
    Ticks(6);
    Window().ClickCancel();
    EXPECT_TRUE(Window().Ended());
    EXPECT_FALSE(Window().Controls().stepTimerOn);
    Ticks(9);
    ExpectStepsDone(6);
    EXPECT_FALSE(fs::exists(menu / MenuEntryName));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Step 5 loses its source, and step 8 finds a folder at its destination. Both still show their
// captions. Later steps still copy, and the only dialog is the closing message.
TEST_F(SetupTest, MissingSourceAndUnwritableDestinationArePassedOver) {
    fs::remove(source / "Game.xfm");
    // create_directories also makes the game and Music folders before the install runs.
    fs::create_directories(OnDrive(In(Game, "Music\\Title.xfm")));  // a folder where the tune should go
    Window().ClickInstallOrFinish();
    Ticks(5);
    EXPECT_EQ(Window().Controls().status, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\Game.xfm");
    Ticks(3);
    EXPECT_EQ(Window().Controls().status, "Copying... C:\\Program Files\\Emberquiver Game\\Music\\Title.xfm");
    Ticks(7);
    EXPECT_FALSE(fs::exists(OnDrive(In(Game, "Music\\Game.xfm"))));
    EXPECT_TRUE(fs::is_directory(OnDrive(In(Game, "Music\\Title.xfm"))));
    EXPECT_EQ(ReadFile(OnDrive(In(Game, "Sounds\\Burn.aux"))), "delivered Burn.aux");
    EXPECT_EQ(ReadFile(OnDrive(In(Game, "Emberquiver.exe"))), "delivered Emberquiver.apf");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(SetupTest, InstalledGameGetsItsRunBit) {
    Window().ClickInstallOrFinish();
    Ticks(13);
    const fs::perms perms = fs::status(OnDrive(In(Game, "Emberquiver.exe"))).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
}

TEST_F(SetupTest, MenuEntryStartsTheGameAtItsRealPath) {
    Window().ClickInstallOrFinish();
    Ticks(14);
    const std::string entry = ReadFile(menu / MenuEntryName);
    EXPECT_NE(entry.find("Exec=" + ExecArgument(OnDrive(In(Game, "Emberquiver.exe")).string()) + "\n"), std::string::npos);
    EXPECT_NE(entry.find("Path=" + OnDrive(Game).string() + "\n"), std::string::npos);
}

// The Install click alone creates the three base folders, while the game folder waits for step 1.
TEST_F(SetupTest, FreshDriveGetsTheFoldersARealDriveHas) {
    Window().ClickInstallOrFinish();
    for (const char* folder : {"C:\\Program Files", "C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
                               "C:\\Windows\\Start Menu\\Programs"})
        EXPECT_TRUE(fs::is_directory(OnDrive(folder))) << folder;
    EXPECT_FALSE(fs::exists(OnDrive("C:\\Program Files\\Emberquiver Game")));
}

// The control libraries and the score table go out only over a missing or empty copy.
enum class Existing { Missing, Empty, Filled };

// One preset state of a destination file, and the step that copies over it.
struct KeepCase {
    std::string windowsPath;
    std::string sourceName;
    int step;
    Existing existing;
    std::string label4;  // what the status line shows after the step
};

// Indexes the names by the order of Existing, so the enumerators must stay in that order.
void PrintTo(const KeepCase& c, std::ostream* out) {
    const char* existing[] = {"missing", "empty", "filled"};
    *out << c.windowsPath << " " << existing[static_cast<int>(c.existing)];
}

class KeepTest : public SetupTest, public ::testing::WithParamInterface<KeepCase> {};

// The system folder is created so the library copies can succeed, and the game folder so a copy
// can be put there before the install. A "kept" file must survive its step; an empty file is
// replaced.
TEST_P(KeepTest, CopiesOnlyOverMissingOrEmpty) {
    const KeepCase& c = GetParam();
    fs::create_directories(OnDrive("C:\\WINDOWS\\SYSTEM"));
    fs::create_directories(OnDrive(Game));
    if (c.existing != Existing::Missing) WriteFile(OnDrive(c.windowsPath), c.existing == Existing::Filled ? "kept" : "");
    Window().ClickInstallOrFinish();
    Ticks(c.step);
    EXPECT_EQ(Window().Controls().status, c.label4);
    EXPECT_EQ(ReadFile(OnDrive(c.windowsPath)), c.existing == Existing::Filled ? "kept" : "delivered " + c.sourceName);
}

const std::string Rich = "C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX";
const std::string Comctl = "C:\\WINDOWS\\SYSTEM\\MSCOMCTL.OCX";
const std::string Scores = "C:\\Program Files\\Emberquiver Game\\Score.hsc";

// When step 2 is skipped, the status keeps step 1's caption. When step 3 is skipped, it keeps step
// 2's caption, because the missing "RICHTX32.OCX" was copied then.
INSTANTIATE_TEST_SUITE_P(
    Setup, KeepTest,
    ::testing::Values(KeepCase{Rich, "RICHTX32.OCX", 2, Existing::Missing, "Copying... " + Rich},
                      KeepCase{Rich, "RICHTX32.OCX", 2, Existing::Empty, "Copying... " + Rich},
                      // A present library leaves the status line as the step before left it.
                      KeepCase{Rich, "RICHTX32.OCX", 2, Existing::Filled, "Making Folders..."},
                      KeepCase{Comctl, "MSCOMCTL.OCX", 3, Existing::Missing, "Copying... " + Comctl},
                      KeepCase{Comctl, "MSCOMCTL.OCX", 3, Existing::Empty, "Copying... " + Comctl},
                      KeepCase{Comctl, "MSCOMCTL.OCX", 3, Existing::Filled, "Copying... " + Rich},
                      KeepCase{Scores, "Score.hsc", 4, Existing::Missing, "Copying... " + Scores},
                      KeepCase{Scores, "Score.hsc", 4, Existing::Empty, "Copying... " + Scores},
                      // The player's table survives a reinstallation; the line still names it.
                      KeepCase{Scores, "Score.hsc", 4, Existing::Filled, "Copying... " + Scores}));

// The parameter is the dialog's answer; Bool() runs both false and true.
class FinishTest : public SetupTest, public ::testing::WithParamInterface<bool> {};

// After the finish, a second click asks one question. The starter gets the installed program's
// path only on a yes, and the window ends either way.
TEST_P(FinishTest, FinishAsksThenStartsTheGameOnYesAndCloses) {
    dialogs.answerYes = GetParam();
    Window().ClickInstallOrFinish();
    Ticks(15);
    Window().ClickInstallOrFinish();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Would you like to run the program now?");
    EXPECT_EQ(dialogs.questions[0].title, "Emberquiver Version 1.0");
    const std::vector<fs::path> expected{OnDrive(In(Game, "Emberquiver.exe"))};
    EXPECT_EQ(starter.started, GetParam() ? expected : std::vector<fs::path>{});
    EXPECT_TRUE(Window().Ended());
}

INSTANTIATE_TEST_SUITE_P(Setup, FinishTest, ::testing::Bool());

}  // namespace
