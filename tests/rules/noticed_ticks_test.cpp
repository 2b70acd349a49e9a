// SPDX-License-Identifier: MIT
// Which ticks are noticed: a game woken only for those shows, at every moment, what a game
// woken for every tick shows, and sends the same commands in the same order.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "support/scenarios.h"

namespace {
// Everything of the window that a player sees or hears, or that leaves the game.
struct Outside {
    WindowControls controls;
    MenuChecks menu;
    std::vector<DrawOp> picture;
    std::size_t commands, effects, windows;

    bool operator==(const Outside& other) const {
        return controls == other.controls && picture == other.picture && commands == other.commands &&
               effects == other.effects && windows == other.windows && menu.SoundMenu == other.menu.SoundMenu &&
               menu.MusicMenu == other.menu.MusicMenu && menu.TurboMenu == other.menu.TurboMenu &&
               menu.FPSMenu == other.menu.FPSMenu;
    }
};

Outside Look(TestGame& game) {
    return {game->Controls(), game->Menu(), game->Canvas().Operations(), game.media.commands.size(),
            game.sound.played.size(), game.windows.shown.size()};
}

// A session of every mode: the title's keys, play with keys of every kind, turbo on and off,
// the frame-rate label, captures until the letter grid, the finish screen and back to the title.
struct Session {
    static constexpr std::int64_t kStep = 50;
    static constexpr std::int64_t kEnd = 120000;

    // The event at step k (at k * kStep ms after the title showed), if any.
    static void Act(TestGame& game, std::int64_t k) {
        constexpr int kPlayKeys[] = {Key::Left, Key::Shift, Key::Ctrl, Key::Right, Key::Up, Key::Ctrl, Key::Down, Key::Shift};
        const Mode mode = game->CurrentMode();
        if (k == 10) game->KeyDown(Key::Down);
        if (k == 14) game->KeyDown(Key::Up);
        if (k == 20) game->KeyDown(Key::Ctrl);
        if (k > 20 && k < 160 && k % 3 == 0 && mode == Mode::Playing) game->KeyDown(kPlayKeys[(k / 3) % 8]);
        if (k == 60) game->MenuClick(MenuItem::FPSMenu);
        if (k == 80 || k == 130) game->MenuClick(MenuItem::TurboMenu);
        if (mode == Mode::NameEntry && k % 20 == 0) game->KeyDown(k % 160 == 0 ? Key::Ctrl : Key::Down);
        if (mode == Mode::FinishScreen && k % 100 == 0) game->KeyDown(Key::Ctrl);
    }
};

std::unique_ptr<TestGame> SeededGame() {
    auto game = std::make_unique<TestGame>();
    std::mt19937 source(7);
    for (int i = 0; i < 200000; ++i) game->random.queue.push_back(source() / 4294967296.0);
    game->LoadToTitle();
    return game;
}

TEST(NoticedTicks, WakingOnlyForThemShowsWhatWakingForEveryTickShows) {
    auto every = SeededGame();
    auto noticed = SeededGame();
    const std::int64_t start = (*every)->Now();
    std::set<std::int64_t> changes, wakes;
    std::set<Mode> modes;
    Outside seen = Look(*every);
    for (std::int64_t k = 1; start + k * Session::kStep <= start + Session::kEnd; ++k) {
        const std::int64_t t = start + k * Session::kStep;
        for (auto due = (*every)->NextDue(); due && *due <= t; due = (*every)->NextDue()) {
            (*every)->AdvanceTo(*due);
            const Outside now = Look(*every);
            if (!(now == seen)) changes.insert(*due);
            seen = now;
        }
        (*every)->AdvanceTo(t);
        for (auto due = (*noticed)->NextNoticedDue(); due && *due <= t; due = (*noticed)->NextNoticedDue()) {
            (*noticed)->AdvanceTo(*due);
            wakes.insert(*due);
        }
        (*noticed)->AdvanceTo(t);
        modes.insert((*every)->CurrentMode());
        Session::Act(*every, k);
        Session::Act(*noticed, k);
        seen = Look(*every);
        ASSERT_TRUE(Look(*noticed) == seen) << "after the event at " << t;
    }
    for (std::int64_t t : changes) EXPECT_TRUE(wakes.count(t) == 1) << "a change at " << t << " that no wake shows";
    EXPECT_EQ((*noticed).media.commands, (*every).media.commands);
    // The session went through every mode, and the noticed game slept through most ticks.
    for (Mode mode : {Mode::TitleMenu, Mode::Playing, Mode::CaughtPause, Mode::NameEntry, Mode::FinishScreen})
        EXPECT_EQ(modes.count(mode), 1u) << ModeName(mode);
    EXPECT_LT(wakes.size(), changes.size() * 2);
}

TEST(NoticedTicks, TitleAndCountersWakeOnlyWhenTheirPictureIsOutOfDate) {
    TestGame game;
    game.LoadToTitle();
    scenario::NextTick(game, Timer::Title);
    EXPECT_FALSE(game->TickIsNoticed(Timer::Title));  // drawn once, then the same picture
    game->KeyDown(Key::Down);
    EXPECT_TRUE(game->TickIsNoticed(Timer::Title));
    scenario::NextTick(game, Timer::Title);
    EXPECT_FALSE(game->TickIsNoticed(Timer::Title));

    game->KeyDown(Key::Up);
    game->KeyDown(Key::Ctrl);  // a game starts
    scenario::NextTick(game, Timer::Hud);
    EXPECT_FALSE(game->TickIsNoticed(Timer::Hud));
    game->KeyDown(Key::Shift);  // the lighter: its picture and charges show at the next tick
    EXPECT_TRUE(game->TickIsNoticed(Timer::Hud));
    scenario::NextTick(game, Timer::Hud);
    EXPECT_FALSE(game->TickIsNoticed(Timer::Hud));
    for (Timer timer : {Timer::Growth, Timer::Pursuers, Timer::PowerUps, Timer::FinishDelay})
        EXPECT_FALSE(game->TickIsNoticed(timer)) << TimerNumber(timer);
    for (Timer timer : {Timer::Frame, Timer::Loading, Timer::CaughtPause, Timer::NameBlink, Timer::Seconds})
        EXPECT_TRUE(game->TickIsNoticed(timer)) << TimerNumber(timer);
    EXPECT_LE(*game->NextNoticedDue(), game->Timers().Due(Timer::Frame));
}
}  // namespace
