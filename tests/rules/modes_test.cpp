// SPDX-License-Identifier: MIT
// Loading, the title screen, a new game, the pause after a capture, the finish screen,
// the key dispatcher and the menu commands that change modes.
#include <gtest/gtest.h>

#include "ports/ports.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"

namespace {
std::vector<std::string> Since(const RecordingMedia& media, std::size_t from) {
    return {media.commands.begin() + static_cast<std::ptrdiff_t>(from), media.commands.end()};
}

// Starts a game from the title (loading first only if still in Loading) and captures the player at
// once. Lives is set one above the wanted value because the capture takes one away:
// PlayToPause(game, 2) sets 3 and the pause test then reads 2, while -1 sets 0 and leads to the
// name entry.
void PlayToPause(TestGame& game, Int16 livesAfterCapture) {
    if (game->CurrentMode() == Mode::Loading) game.LoadToTitle();
    game.StartGameFromTitle();
    game.Edit()->state.Lives = static_cast<Int16>(livesAfterCapture + 1);
    scenario::CaptureNow(game);
    ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
}

const std::vector<std::string> kResetCommands{"stop mid1", "stop mid2", "stop mid3", "stop mid4", "play mid1 from 0"};
}  // namespace

// The load runs one step per 10 ms tick. The first tick closes all four aliases, and the next four
// each open one tune, widening the bar by 48.75 until it reaches 195 (4 × 48.75). The sixth tick
// sends nothing, and the seventh, at 70 ms, finishes.
TEST(Loading, RunsOneStepPerTickAndEndsOnTheTitle) {
    // Each tune is written so that its open command carries a real path; the next test shows a
    // missing file gives an empty path.
    const TempFolder folder("loading");
    for (const char* tune : {"Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm"})
        folder.Write(std::string("Music/") + tune, "x");
    TestGame game(folder.Folder());
    // Canned reply to the length query sent at the last step; the state keeps it as " 60000",
    // leading space included.
    game.media.replies["status mid4 length"] = "60000";
    game->WindowLoad();
    const std::string dir = folder.Folder();
    struct Step {
        double barWidth;
        std::vector<std::string> commands;
    };
    const std::vector<Step> steps{
        {0, {"close mid1", "close mid2", "close mid3", "close mid4"}},
        {48.75, {"open " + ProgramPath(dir, "\\Music\\Game.xfm") + " type sequencer alias mid4"}},
        {97.5, {"open " + ProgramPath(dir, "\\Music\\GameOver.xfm") + " type sequencer alias mid3"}},
        {146.25, {"open " + ProgramPath(dir, "\\Music\\Score.xfm") + " type sequencer alias mid2"}},
        {195, {"open " + ProgramPath(dir, "\\Music\\Title.xfm") + " type sequencer alias mid1"}},
        {195, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t before = game.media.commands.size();
        // The counter holds the number of steps already run: 0 before the first tick, 5 before the
        // sixth.
        EXPECT_TRUE(game->State().Counter.Value() == static_cast<std::int64_t>(i));
        game->AdvanceTo(10 * static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(Since(game.media, before), steps[i].commands) << "tick " << i;
        EXPECT_DOUBLE_EQ(game->Controls().LoadBar.width, steps[i].barWidth) << "tick " << i;
        EXPECT_EQ(game->CurrentMode(), Mode::Loading);
    }
    // Title.xfm is opened last, so its path is the one left behind.
    EXPECT_EQ(game->State().MusicPath, ProgramPath(dir, "\\Music\\Title.xfm"));
    const std::size_t before = game.media.commands.size();
    // The seventh tick queries the game tune's length, resets and shows the title.
    game->AdvanceTo(70);
    std::vector<std::string> last{"status mid4 length"};
    last.insert(last.end(), kResetCommands.begin(), kResetCommands.end());
    EXPECT_EQ(Since(game.media, before), last);
    EXPECT_EQ(game->State().MusicLength, " 60000");
    // The load leaves the counter at raw 1, unlike the 0 a menu reset leaves.
    EXPECT_EQ(game->State().Counter.Raw(), 1);
    EXPECT_FALSE(game->Controls().LoadingScreen.visible);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
}

// With no folder every tune is missing, so the path in each open command is empty. Command 4 is
// the first open, which follows the four closes, with two spaces where the path would be.
TEST(Loading, AGameTuneThatDidNotOpenLeavesTheLengthEmpty) {
    TestGame game;  // no tune exists, every status query fails
    game.LoadToTitle();
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(game->State().MusicLength, "");
    EXPECT_EQ(game->State().MciReply, "");
    EXPECT_EQ(game->State().MusicPath, "");  // the short form of a missing file is empty
    EXPECT_EQ(game.media.commands[4], "open  type sequencer alias mid4");
}

// During loading every key and the New menu are ignored: the choice stays empty and the load still
// ends on the title at 70 ms.
TEST(Loading, NoKeyActsAndResetWaitsForTheSequence) {
    TestGame game;
    game->WindowLoad();
    game->AdvanceTo(20);
    for (int key : {Key::Down, Key::Ctrl, Key::Up, Key::Shift}) game->KeyDown(key);
    game->MenuClick(MenuItem::NewMenu);
    EXPECT_EQ(game->CurrentMode(), Mode::Loading);
    EXPECT_TRUE(game->State().MenuChoice.Empty());
    game->AdvanceTo(70);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_FALSE(game->Controls().LoadingScreen.visible);
}

// On the title two Downs leave the choice at 2, and Ctrl on choice 2 opens the high-score window
// while the title stays. Up brings the choice back to 1, and Left and Shift change nothing.
TEST(TitleScreen, ArrowKeysSetTheChoiceAndCtrlActsOnIt) {
    TestGame game;
    game.LoadToTitle();
    game->KeyDown(Key::Down);
    game->KeyDown(Key::Down);
    EXPECT_EQ(game->State().MenuChoice.Value(), 2);
    game->KeyDown(Key::Ctrl);
    // Asserted first so that reading shown[0] is valid.
    ASSERT_EQ(game.windows.shown.size(), 1u);
    EXPECT_EQ(game.windows.shown[0], SideWindow::HighScores);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(game->State().MenuChoice.Value(), 2);
    game->KeyDown(Key::Up);
    EXPECT_EQ(game->State().MenuChoice.Value(), 1);
    game->KeyDown(Key::Left);  // not a title key
    game->KeyDown(Key::Shift);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
}

// Fields are set to non-zero values first, so the checks show the reset clears them rather than
// finding them untouched. The name caption, the frame interval and the Seconds timer must come
// through the reset unchanged.
TEST(Reset, SetsEveryFieldItTouchesAndReturnsToTheTitle) {
    TestGame game;
    game.LoadToTitle();
    game.StartGameFromTitle();
    // s is read after the reset, which relies on State() referring to the window's live state.
    const GameState& s = game->State();
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.FireX = 5, next.FireY = 9, next.Score = 4250, next.Weapon = 3, next.PickCol = 4, next.NewCode = "071203";
    }
    game.Edit()->controls.NameLabel.caption = "ABC";
    game.Edit()->timers.SetInterval(Timer::Frame, 1);
    const std::size_t before = game.media.commands.size();
    game->MenuClick(MenuItem::NewMenu);
    EXPECT_EQ(Since(game.media, before), kResetCommands);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    // Twenty-five counters and cells, each expected back at zero.
    for (Int16 v : {s.NewX, s.NewY, s.NewKind, s.ItemX, s.ItemY, s.ItemState, s.PlayerX, s.PlayerY, s.FireX, s.FireY,
                    s.Cop1X, s.Cop1Y, s.Cop2X, s.Cop2Y, s.PickCol, s.PickRow, s.FighterX, s.FighterY, s.BurnState,
                    s.AmmoSpent, s.ResetReady, s.Lives, s.Weapon, s.LighterAmmo, s.BombAmmo})
        EXPECT_EQ(v, 0);
    // -1 marks an empty power-up slot, the same value the pickup tests expect after a power-up is
    // taken.
    for (Int16 v : {s.LighterPickupX, s.LighterPickupY, s.BombPickupX, s.BombPickupY}) EXPECT_EQ(v, -1);
    EXPECT_EQ(s.NewCode, "");
    EXPECT_EQ(s.Counter.Raw(), 0);
    EXPECT_EQ(s.PlayerFrame.Raw(), 0);
    EXPECT_EQ(s.MenuChoice.Raw(), 1);
    EXPECT_EQ(s.Score.Raw(), 0);
    const WindowControls& c = game->Controls();
    // These are the camera values for the start cell (7, 13): 64 − 40·7 = −216 and 60 − 20·13 =
    // −200, even though the reset zeroes PlayerX and PlayerY.
    EXPECT_EQ(c.Grid.left, -216);
    EXPECT_EQ(c.Grid.top, -200);
    for (const Control* hidden : {&c.ScoreText, &c.NameLabel, &c.ScoreBack, &c.ScoreLabel, &c.Match, &c.Lighter,
                                  &c.Bomb, &c.Ammo, &c.Infin, &c.Life1, &c.Life2, &c.Life3})
        EXPECT_FALSE(hidden->visible);
    EXPECT_EQ(c.NameLabel.caption, "ABC");       // left alone
    EXPECT_EQ(game->Timers().Interval(Timer::Frame), 1);    // turbo survives
    EXPECT_TRUE(game->Timers().Enabled(Timer::Seconds));
}

// FireX is set before the New menu to show that starting a game after a reset leaves the fire at
// zero. Mid1, the title tune, stops and mid4, which the load opened as Game.xfm, plays from the
// start.
TEST(StartGame, SetsUpANewGameAndPlaysTheGameTune) {
    TestGame game;
    game.LoadToTitle();
    game.Edit()->state.FireX = 3;  // Reset already cleared the last fire
    game->MenuClick(MenuItem::NewMenu);
    const std::size_t before = game.media.commands.size();
    game.StartGameFromTitle();
    EXPECT_EQ(Since(game.media, before), (std::vector<std::string>{"stop mid1", "play mid4 from 0"}));
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    const GameState& s = game->State();
    EXPECT_EQ(s.PlayerFrame.Raw(), 1);
    EXPECT_EQ(s.Counter.Raw(), 201);
    for (Int16 v : {s.LighterPickupX, s.LighterPickupY, s.BombPickupX, s.BombPickupY}) EXPECT_EQ(v, -1);
    const std::vector<Int16> cells{s.Cop1X, s.Cop1Y, s.Cop2X, s.Cop2Y, s.FighterX, s.FighterY, s.PlayerX, s.PlayerY};
    // Start cells: cops at (1, 1) and (26, 1), the fire fighter at (26, 12) and the player at (7,
    // 13).
    EXPECT_EQ(cells, (std::vector<Int16>{1, 1, 26, 1, 26, 12, 7, 13}));
    EXPECT_EQ(s.Weapon, 1);
    EXPECT_EQ(s.LighterAmmo, 6);
    EXPECT_EQ(s.BombAmmo, 3);
    EXPECT_EQ(s.Lives, 3);
    EXPECT_EQ(s.Score.Raw(), 0);
    EXPECT_EQ(s.FireX, 0);
    EXPECT_EQ(s.FireY, 0);
    const WindowControls& c = game->Controls();
    EXPECT_TRUE(c.ScoreText.visible && c.ScoreBack.visible && c.ScoreLabel.visible);
    EXPECT_EQ(c.Grid.left, -216);
    EXPECT_EQ(c.Grid.top, -200);
}

// In play, Ctrl sets a fire that scores 30 and turns an entry's last digits to 30, as "2130504"
// becomes "2130530" in the player tests. A score of 0 and no entry state reaching 30 therefore
// show that the Ctrl that started the game was not also taken as a fire.
TEST(Dispatcher, CtrlOnTheTitleStartsOneGameAndSetsNoFire) {
    TestGame game;
    game.LoadToTitle();
    game.StartGameFromTitle();
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    EXPECT_EQ(game->State().Score.Value(), 0);
    for (const CityEntry& entry : game->City().Entries()) EXPECT_LT(CityList::State(entry), 30) << entry;
}

// Positions, the grid offset and the play counters are scattered before the resume. Afterwards
// only the four actors' cells and the camera return to their start values; score, weapon, ammo,
// fire, frame and lives are kept.
TEST(Pause, ResumesAtTheStartCellsKeepingTheGame) {
    TestGame game;
    PlayToPause(game, 2);
    const GameState& s = game->State();
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.PlayerX = 3, next.PlayerY = 20, next.Cop1X = 3, next.Cop1Y = 20, next.Cop2X = 9, next.FighterY = 4;
        next.Score = 310, next.Weapon = 2, next.LighterAmmo = 4, next.FireX = 3, next.FireY = 19, next.PlayerFrame = 5;
    }
    game.Edit()->controls.Grid.left = 0;
    for (int key : {Key::Left, Key::Ctrl, Key::Down}) game->KeyDown(key);  // the pause takes no key
    // The pause lasts exactly 3000 ms from the capture: at 2999 ms it still stands, and the next
    // millisecond resumes play.
    game->AdvanceBy(2999);
    EXPECT_EQ(game->CurrentMode(), Mode::CaughtPause);
    game->AdvanceBy(1);
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    const std::vector<Int16> cells{s.PlayerX, s.PlayerY, s.Cop1X, s.Cop1Y, s.Cop2X, s.Cop2Y, s.FighterX, s.FighterY};
    EXPECT_EQ(cells, (std::vector<Int16>{7, 13, 1, 1, 26, 1, 26, 12}));
    EXPECT_EQ(game->Controls().Grid.left, -216);
    EXPECT_EQ(s.Score.Value(), 310);
    EXPECT_EQ(s.Weapon, 2);
    EXPECT_EQ(s.LighterAmmo, 4);
    EXPECT_EQ(s.FireX, 3);
    EXPECT_EQ(s.FireY, 19);
    EXPECT_EQ(s.Lives, 2);
    EXPECT_EQ(s.PlayerFrame.Value(), 5);
}

// With Lives at -1 after the capture, the end of the pause opens the name entry instead of
// resuming. It stops the game tune mid4 and plays mid2, the alias the load opened Score.xfm under.
TEST(Pause, WithNoLifeLeftOpensTheNameEntry) {
    TestGame game;
    PlayToPause(game, -1);
    {
        auto edit = game.Edit();
        // Made visible first, so the checks show the name entry hides them.
        edit->controls.Match.visible = edit->controls.Infin.visible = true;
    }
    // A non-empty caption shows the name entry clears it.
    game.Edit()->controls.NameLabel.caption = "NAME";
    const std::size_t before = game.media.commands.size();
    game->AdvanceBy(3000);
    EXPECT_EQ(game->CurrentMode(), Mode::NameEntry);
    EXPECT_EQ(Since(game.media, before), (std::vector<std::string>{"stop mid4", "play mid2 from 0"}));
    EXPECT_EQ(game->State().PickCol, 1);
    EXPECT_EQ(game->State().PickRow, 1);
    const WindowControls& c = game->Controls();
    EXPECT_TRUE(c.NameLabel.visible);
    EXPECT_EQ(c.NameLabel.caption, "");
    EXPECT_EQ(c.NameLabel.left, 226);
    EXPECT_EQ(c.NameLabel.top, 382);
    for (const Control* hidden : {&c.Match, &c.Lighter, &c.Bomb, &c.Infin, &c.Ammo}) EXPECT_FALSE(hidden->visible);
    EXPECT_TRUE(c.ScoreLabel.visible);
    EXPECT_TRUE(game->Timers().Enabled(Timer::PowerUps));
}

// Ctrl is ignored until the 3000 ms delay sets ResetReady. The Ctrl that returns to the title
// leaves choice 1 and no game, and only a further Ctrl, acting on choice 1, starts one.
TEST(FinishScreen, CtrlReturnsToTheTitleOnlyAfterThreeSecondsAndStartsNoGame) {
    TestGame game;
    scenario::FinishScreen(game, 0);
    ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
    game->AdvanceBy(2990);
    game->KeyDown(Key::Ctrl);
    EXPECT_EQ(game->CurrentMode(), Mode::FinishScreen);
    game->AdvanceBy(10);
    EXPECT_EQ(game->State().ResetReady, kTrue);
    game->KeyDown(Key::Ctrl);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(game->State().MenuChoice.Value(), 1);
    game->KeyDown(Key::Ctrl);
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
}

// The delay timer is not stopped by setting the flag: clearing it by hand and waiting another 3000
// ms sets it again.
TEST(FinishScreen, TheDelayKeepsSettingTheFlagUntilReset) {
    TestGame game;
    scenario::FinishScreen(game, 0);
    game->AdvanceBy(3000);
    game.Edit()->state.ResetReady = kFalse;
    game->AdvanceBy(3000);
    EXPECT_EQ(game->State().ResetReady, kTrue);
}

// Quit ends the program at once without closing the tunes, and afterwards neither time nor keys
// send any command. Closing the window instead closes all four aliases before ending.
TEST(Menus, QuitEndsAtOnceAndCloseClosesTheTunesFirst) {
    TestGame quit;
    quit.LoadToTitle();
    std::size_t before = quit.media.commands.size();
    quit->MenuClick(MenuItem::QuitMenu);
    EXPECT_TRUE(quit->Ended());
    EXPECT_EQ(quit.end.calls, 1);
    EXPECT_TRUE(Since(quit.media, before).empty());
    quit->AdvanceBy(5000);
    quit->KeyDown(Key::Ctrl);
    EXPECT_TRUE(Since(quit.media, before).empty());

    TestGame close;
    close.LoadToTitle();
    before = close.media.commands.size();
    close->WindowClose();
    EXPECT_EQ(Since(close.media, before), (std::vector<std::string>{"close mid1", "close mid2", "close mid3", "close mid4"}));
    EXPECT_EQ(close.end.calls, 1);
}

// The New menu resets both from play and from the pause after a capture. The second PlayToPause
// call starts from the title, so it skips the load.
TEST(Menus, ResetWorksInEveryModeAfterLoading) {
    TestGame game;
    game.LoadToTitle();
    game.StartGameFromTitle();
    game->MenuClick(MenuItem::NewMenu);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    PlayToPause(game, 1);
    game->MenuClick(MenuItem::NewMenu);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
}
