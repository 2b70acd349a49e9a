// SPDX-License-Identifier: MIT
// The real-time driver of the game's clock, the pause rules, the recording and the save
// notice, on a clock that only the test moves.
#include <cmath>
#include <gtest/gtest.h>

#include "frontend/catch_up.h"
#include "frontend/front_end.h"
#include "frontend/save_notice.h"
#include "frontend/session_recorder.h"
#include "ports/score_place.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
class ManualClock : public RealClock {
public:
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};

// A game on the front end, recorded; the real clock starts where the game's clock stands.
struct Driven {
    ManualClock clock;
    TestGame game;
    TempFolder folder;
    SessionRecorder recorder{folder.File("game.txt").string(), 7};
    std::unique_ptr<FrontEnd> front;

    explicit Driven(void (*bring)(TestGame&)) {
        bring(game);
        clock.now = game->Now();
        front = std::make_unique<FrontEnd>(*game.window, &recorder, clock);
    }
    // Real time goes on, woken at every step as the window's timer would be.
    void Run(std::int64_t ms) {
        for (const std::int64_t end = clock.now + ms; clock.now < end;) {
            clock.now = std::min(end, clock.now + 10);
            front->CatchUp();
        }
    }
};

void Title(TestGame& game) { game.LoadToTitle(); }
void Playing(TestGame& game) { scenario::Playing(game); }
void Caught(TestGame& game) { scenario::CaughtPause(game, 2); }
void Letters(TestGame& game) { scenario::NameEntry(game, 0); }
void Finish(TestGame& game) { scenario::FinishScreen(game, 0); }
}  // namespace

TEST(FrontEnd, ACatchUpLetsAStallGoButNotASlowTimersWait) {
    struct Case {
        std::int64_t now;
        std::optional<std::int64_t> due;
        std::int64_t real, target, lost;
    };
    const Case cases[] = {
        {0, 10, 12, 12, 0},          // on time
        {0, 3000, 3004, 3004, 0},    // the pause's one tick three seconds on: no stall
        {0, 10, 5000, 260, 4740},    // a stalled window: at most 250 ms past the due tick
        {100, std::nullopt, 400, 350, 50},
        {500, 400, 520, 520, 0},     // a late tick still due
    };
    for (const Case& c : cases) {
        const CatchUpStep step = CatchUpTarget(c.now, c.due, c.real);
        EXPECT_EQ(step.target, c.target) << c.real;
        EXPECT_EQ(step.lost, c.lost) << c.real;
    }
}

TEST(FrontEnd, AStallIsLetGoAndTheClockGoesOnFromWhereItStood) {
    Driven d(Playing);
    const std::int64_t start = d.game->Now();
    d.clock.now += 5000;  // a dragged window
    d.front->CatchUp();
    EXPECT_LE(d.game->Now(), start + 10 + kMaxCatchUpMs);
    EXPECT_EQ(d.front->VirtualNow(), d.game->Now());
    d.Run(100);
    EXPECT_EQ(d.front->VirtualNow(), d.game->Now());
    ASSERT_TRUE(d.front->NextWakeIn().has_value());
    EXPECT_GE(*d.front->NextWakeIn(), 0);
}

TEST(FrontEnd, AScreensRateGivesTheShortestWake) {
    const std::pair<double, std::int64_t> cases[] = {
        {60, 16}, {59.94, 16}, {144, 6}, {50, 20}, {0, 0}, {1, 0}, {-60, 0}, {1e9, 0}, {std::nan(""), 0}};
    for (const auto& [hertz, ms] : cases) EXPECT_EQ(ScreenFrameMs(hertz), ms) << hertz;
}

// Turbo ticks every 10 ms; a 60 Hz screen shows a picture every 16. Woken at the screen's
// pace, the window still runs every tick, in order and at its own game time, so the game
// and its recording come out exactly as when woken for every tick.
TEST(FrontEnd, WokenAtTheScreensPaceTheGameRunsEveryTick) {
    struct Press {
        std::int64_t at;
        int key;
    };
    const Press presses[] = {{403, Key::Right}, {405, Key::Up}, {1211, Key::Ctrl}, {2007, Key::Left}};
    const auto drive = [&](Driven& d, std::int64_t shortest) {
        d.front->Menu(MenuItem::TurboMenu);
        d.front->SetShortestWake(shortest);
        const std::int64_t start = d.clock.now;
        int wakes = 0;
        std::size_t next = 0;
        for (;;) {
            const std::optional<std::int64_t> wait = d.front->NextWakeIn();
            if (!wait) ADD_FAILURE() << "no wake in play";
            if (!wait) return wakes;
            const std::int64_t wake = d.clock.now + *wait;
            if (next < std::size(presses) && start + presses[next].at <= wake) {
                d.clock.now = start + presses[next].at;
                d.front->Key(presses[next++].key);
                continue;
            }
            if (wake > start + 3000) break;
            d.clock.now = wake;
            d.front->CatchUp();
            ++wakes;
        }
        d.clock.now = start + 3000;
        d.front->Close();
        return wakes;
    };
    Driven every(Playing), paced(Playing);
    const int everyWakes = drive(every, 0);
    const int pacedWakes = drive(paced, 16);
    EXPECT_GE(everyWakes, 290);  // about one a tick
    EXPECT_LE(pacedWakes, 3000 / 16 + 1);
    EXPECT_EQ(paced.game->Now(), every.game->Now());
    EXPECT_TRUE(paced.game->Canvas().Operations() == every.game->Canvas().Operations());
    EXPECT_EQ(paced.folder.Read("game.txt"), every.folder.Read("game.txt"));
}

// The loading bar's ticks (10 ms) are not paced: the title comes when its tick is due.
TEST(FrontEnd, OnlyPlayIsPacedByTheScreen) {
    TestGame game;
    ASSERT_EQ(game->CurrentMode(), Mode::Loading);
    ManualClock clock;
    clock.now = game->Now();
    FrontEnd front(*game.window, nullptr, clock);
    front.SetShortestWake(16);
    front.CatchUp();
    ASSERT_TRUE(game->NextNoticedDue().has_value());
    ASSERT_TRUE(front.NextWakeIn().has_value());
    EXPECT_EQ(*front.NextWakeIn(), *game->NextNoticedDue() - game->Now());
    EXPECT_LT(*front.NextWakeIn(), 16);
}

TEST(PlayPause, HeldTimeCountsFromTheFirstReasonToTheLast) {
    PlayPause pause;
    EXPECT_TRUE(pause.Set(PlayPause::Reason::Away, true, 100));
    EXPECT_FALSE(pause.Set(PlayPause::Reason::Player, true, 150));  // already held
    EXPECT_FALSE(pause.Set(PlayPause::Reason::Away, false, 200));   // the player's own still holds
    EXPECT_EQ(pause.Held(250), 150);
    EXPECT_TRUE(pause.Set(PlayPause::Reason::Player, false, 300));
    EXPECT_EQ(pause.Held(1000), 200);
    EXPECT_FALSE(pause.Clear(1100));
    EXPECT_TRUE(pause.Set(PlayPause::Reason::Player, true, 1200));
    EXPECT_TRUE(pause.Clear(1250));
    EXPECT_EQ(pause.Held(2000), 250);
}

// Play and the caught pause hold; the title, the letter grid and the finish screen do not,
// since nothing runs on there by itself that the player could miss.
TEST(FrontEnd, APauseHoldsPlayAndTheCaughtPauseOnly) {
    const std::pair<void (*)(TestGame&), bool> cases[] = {
        {Title, false}, {Playing, true}, {Caught, true}, {Letters, false}, {Finish, false}};
    for (const auto& [bring, holds] : cases) {
        Driven d(bring);
        const std::string mode = ModeName(d.game->CurrentMode());
        EXPECT_EQ(d.front->TakesAsPause('P'), holds) << mode;
        EXPECT_EQ(d.front->TakesAsPause(Key::Pause), holds) << mode;
        EXPECT_FALSE(d.front->TakesAsPause(Key::Left)) << mode;
        const FrontEnd::PauseStep step = d.front->SetPause(PlayPause::Reason::Away, true);
        EXPECT_EQ(step.changed, holds) << mode;
        EXPECT_EQ(step.caughtUp, holds) << mode;
        EXPECT_EQ(d.front->Paused(), holds) << mode;
        EXPECT_EQ(d.front->NextWakeIn().has_value(), !holds) << mode;
        const std::int64_t at = d.game->Now();
        d.Run(5000);
        EXPECT_EQ(d.game->Now() == at, holds) << mode;
    }
}

// The game goes on exactly where it stood: the same clock, and a recording with no trace
// of the pause or of the keys pressed during it.
TEST(FrontEnd, APausedGameTakesNoKeysAndGoesOnWhereItStood) {
    Driven d(Playing);
    d.Run(120);
    ASSERT_TRUE(d.front->Key(Key::Right));
    d.Run(77);
    ASSERT_TRUE(d.front->TogglePause().changed);
    const std::int64_t stood = d.game->Now();
    d.Run(3000);
    EXPECT_FALSE(d.front->Key(Key::Left));
    d.Run(7000);
    EXPECT_EQ(d.game->Now(), stood);
    EXPECT_EQ(d.front->TogglePause().changed, true);
    EXPECT_FALSE(d.front->Paused());
    EXPECT_EQ(d.front->VirtualNow(), stood);
    d.Run(33);
    ASSERT_TRUE(d.front->Key(Key::Ctrl));
    d.front->Close();
    EXPECT_EQ(d.folder.Read("game.txt"),
              "# recorded game; replay with: emberquiver-sim --seed 7 FILE\n"
              "wait " + std::to_string(stood - 77) + "\nkey 39\nwait 110\nkey 17\nclose\n");
}

// The real clock moves on between any two readings; the pause must stop the game where its
// own catch-up left it, or the next event would run a tick the window never showed.
TEST(FrontEnd, APauseStopsTheGameWhereItsCatchUpLeftIt) {
    class TickingClock : public RealClock {
    public:
        mutable std::int64_t now = 0;
        std::int64_t Ms() const override { return now++; }
    };
    TestGame game;
    scenario::Playing(game);
    TickingClock clock;
    clock.now = game->Now();
    FrontEnd front(*game.window, nullptr, clock);
    ASSERT_TRUE(front.TogglePause().caughtUp);
    const std::int64_t stood = game->Now();
    front.Menu(MenuItem::FPSMenu);  // an event while paused catches up again
    EXPECT_EQ(game->Now(), stood);
    EXPECT_EQ(front.VirtualNow(), stood);
}

TEST(FrontEnd, ResetFromTheMenuEndsThePause) {
    Driven d(Playing);
    ASSERT_TRUE(d.front->TogglePause().changed);
    EXPECT_TRUE(d.front->Menu(MenuItem::NewMenu));
    EXPECT_EQ(d.game->CurrentMode(), Mode::TitleMenu);
    EXPECT_FALSE(d.front->Paused());
    // A menu item that keeps play keeps the pause.
    Driven e(Playing);
    ASSERT_TRUE(e.front->TogglePause().changed);
    EXPECT_FALSE(e.front->Menu(MenuItem::FPSMenu));
    EXPECT_TRUE(e.front->Paused());
}

// Reading a side window opened during play holds the game; closing the last one lets it go
// on, unless the player's own pause or a window left still holds it. Every window calls this
// as its last side window goes.
TEST(FrontEnd, ClosingTheLastSideWindowLiftsOnlyItsOwnPause) {
    using Reason = PlayPause::Reason;
    struct Case {
        const char* name;
        void (*bring)(TestGame&);
        std::optional<Reason> also;  // a second reason that holds the game meanwhile
        bool lifted;                 // the game went from held to running
        bool heldAfter;
    };
    const Case cases[] = {
        {"in play", Playing, std::nullopt, true, false},
        {"in the caught pause", Caught, std::nullopt, true, false},
        {"with the player's pause", Playing, Reason::Player, false, true},
        {"with the window left", Playing, Reason::Away, false, true},
        {"on the title", Title, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        Driven d(c.bring);
        ASSERT_TRUE(OpensSideWindow(MenuItem::StoryMenu));
        d.front->Menu(MenuItem::StoryMenu);
        d.front->SetPause(Reason::Aside, true);
        if (c.also) d.front->SetPause(*c.also, true);
        const std::int64_t at = d.game->Now();
        const FrontEnd::PauseStep step = d.front->SideWindowsClosed();
        EXPECT_EQ(step.changed, c.lifted) << c.name;
        EXPECT_FALSE(step.caughtUp) << c.name;
        EXPECT_FALSE(d.front->Holds(Reason::Aside)) << c.name;
        EXPECT_EQ(d.front->Paused(), c.heldAfter) << c.name;
        d.Run(1000);
        EXPECT_EQ(d.game->Now() == at, c.heldAfter) << c.name;
    }
}

TEST(SessionRecorder, WritesWaitsOnlyWhereTimePassed) {
    TempFolder folder;
    {
        SessionRecorder recorder(folder.File("s.txt").string(), 42);
        ASSERT_TRUE(recorder.IsOpen());
        recorder.Key(0, Key::Ctrl);
        recorder.Key(250, Key::Up);
        recorder.Key(250, Key::Up);
        recorder.Menu(1000, MenuItem::MusicMenu);
        recorder.Close(1001);
    }
    EXPECT_EQ(folder.Read("s.txt"),
              "# recorded game; replay with: emberquiver-sim --seed 42 FILE\n"
              "key 17\nwait 250\nkey 38\nkey 38\nwait 750\nmenu MusicMenu\nwait 1\nclose\n");
    EXPECT_FALSE(SessionRecorder(folder.File("no/such/folder/s.txt").string(), 1).IsOpen());
}

// A failure counted before the finish screen opens is another game's; the notice goes
// with the screen.
TEST(SaveNotice, TellsOfAFailedSaveOnTheFinishScreenThatMadeIt) {
    struct Place : ReportingScorePlace {
        Place() : ReportingScorePlace([](const std::string&) {}) {}
        std::string ReadPath() override { return "Score.hsc"; }
        std::string SavePath() override { return "Score.hsc"; }
    } place;
    FileScoreBook book(place);
    SaveNotice notice;
    EXPECT_FALSE(notice.Update(Mode::FinishScreen).has_value());  // watching nothing
    place.SaveFailed("Score.hsc", "earlier");
    notice.Watch(&book);
    ASSERT_TRUE(notice.Watching());
    const struct {
        Mode mode;
        bool fails;
        std::optional<std::string> shown;
    } steps[] = {
        {Mode::FinishScreen, false, std::nullopt},  // the failure before watching is not this screen's
        {Mode::NameEntry, false, std::nullopt},
        {Mode::FinishScreen, true, "Score.hsc: disk full"},
        {Mode::FinishScreen, false, "Score.hsc: disk full"},  // stays while the screen does
        {Mode::TitleMenu, false, std::nullopt},
        {Mode::FinishScreen, false, std::nullopt},
    };
    for (const auto& step : steps) {
        if (step.fails) place.SaveFailed("Score.hsc", "disk full");
        EXPECT_EQ(notice.Update(step.mode), step.shown) << ModeName(step.mode);
    }
}
