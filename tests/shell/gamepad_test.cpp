// SPDX-License-Identifier: MIT
// Gamepads: a game played on SDL's virtual controller through the real controller
// layer, plugged in and out on the way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QTest>
#include <cstdio>
#include <random>

#include "gamepads/gamepads.h"
#include "shell/gamepad.h"
#include "shell/game_main_window.h"
#include "support/test_ports.h"

namespace {
// Time here moves only when the test sets `now`, so the window and the pads see exactly the
// milliseconds that `Run` hands out.
class ManualClock : public RealClock {
public:
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};
}  // namespace

namespace {
// SDL's virtual controller with every button and axis of a game controller.
class VirtualPad {
public:
    // The pad is typed as a game controller with the full count of controller axes and buttons, so
    // the SDL controller enums can be used directly as virtual axis and button indices. Failures
    // are only expected, not asserted, so a failed attach leaves `joystick_` null.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Emberquiver test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { Unplug(); }
    // The handle is closed before the device is detached. The null check makes a second call, or
    // the destructor after an explicit unplug, do nothing.
    void Unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// A building on the player's cell, for the match to reach.
void StandingBuildingUnder(TestGame& game) {
    // The cell code is the row, then the column, two digits each. For example, Y=3 and X=12 give
    // "0312", and the entry becomes "2" + "0312" + "01" = "2031201".
    char code[16];
    std::snprintf(code, sizeof code, "%02d%02d", game->State().PlayerY, game->State().PlayerX);
    const CityEntry building = std::string("2") + code + "01";
    auto edit = game.Edit();
    for (int i = 0; i < edit->city.Count(); ++i)
        if (CityList::CellCode(edit->city.Read(i)) == code) return edit->city.Replace(i, building);
    edit->city.Add(building);
    edit->compare.MarkTaken(code);
}

// The game window with the pads of the real controller layer, on a clock the test moves.
struct PadSession {
    ManualClock clock;
    TestGame game;
    GameMainWindow form{*game.window, nullptr, clock};
    std::unique_ptr<GamepadInput> input;

    // A fixed seed of 99 queues 5000 numbers in [0, 1), each divided by 2^32, as the game's random
    // draws, so every run plays the same game.
    PadSession() {
        std::mt19937 numbers(99);
        for (int i = 0; i < 5000; ++i) game.random.queue.push_back(numbers() / 4294967296.0);
        game->WindowLoad();
        form.show();
        form.activateWindow();
        // The window has to be active before pads are opened: pads count only while it is, as the
        // second test checks.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        std::unique_ptr<Gamepads> pads = OpenGamepads();
        EXPECT_NE(pads, nullptr);
        // When no gamepad layer opens, `input` stays null; the tests assert on it before `Run`,
        // which dereferences it.
        if (pads) input = std::make_unique<GamepadInput>(std::move(pads), form, clock);
    }
    // Real time goes on in 10 ms steps, the window and the pads looked at each step.
    void Run(std::int64_t ms) {
        // The last step is clipped to the end. For example, Run(25) from 0 wakes at 10, 20 and 25.
        // At each step the window is woken before the pads are polled.
        for (std::int64_t end = clock.now + ms; clock.now < end;) {
            clock.now = std::min(end, clock.now + 10);
            QMetaObject::invokeMethod(&form, "Wake", Qt::DirectConnection);
            input->Poll();
        }
    }
    // Pressed for two 10 ms steps, then released for two, so the press and the release each reach
    // the window.
    void Tap(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.Button(button, true);
        Run(20);
        pad.Button(button, false);
        Run(20);
    }
    const GameState& State() { return game->State(); }
};
}  // namespace

TEST(Gamepad, AVirtualPadPlaysAShortGame) {
    PadSession s;
    ASSERT_NE(s.input, nullptr);
    s.Run(200);
    ASSERT_EQ(s.game->CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(s.input->Attached(), 0);

    auto pad = std::make_unique<VirtualPad>();  // plugged in while the game runs
    s.Run(20);
    EXPECT_EQ(s.input->Attached(), 1);
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(s.game->CurrentMode(), Mode::Playing) << "A is Ctrl: the game starts";

    const int x = s.State().PlayerX;
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(s.State().PlayerX, x + 1) << "a tap on the d-pad is one step";
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    const int y = s.State().PlayerY;
    // Held for 490 ms, the walk has taken only its first step. After 200 ms more it has taken at
    // least four steps in all.
    s.Run(490);
    EXPECT_EQ(s.State().PlayerY, y + 1) << "held: one step until the repeat begins";
    s.Run(200);
    EXPECT_GT(s.State().PlayerY, y + 3) << "then it repeats";
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    s.Run(20);
    const int walked = s.State().PlayerY;
    s.Run(300);
    EXPECT_EQ(s.State().PlayerY, walked) << "let go: the walk stops";

    // A full push left on the stick undoes the earlier d-pad step to the right. A push up on LEFTY
    // (negative) steps one row back.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    s.Run(20);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    s.Run(20);
    EXPECT_EQ(s.State().PlayerX, x) << "the left stick walks as well";
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    s.Run(20);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    s.Run(20);
    EXPECT_EQ(s.State().PlayerY, walked - 1);

    StandingBuildingUnder(s.game);
    const std::size_t effects = s.game.sound.played.size();
    const auto score = s.State().Score.Value();
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_GT(s.State().Score.Value(), score) << "A burns";
    // The last sound's path must end in the eight characters "Burn.aux".
    EXPECT_EQ(s.game.sound.played.back().path.substr(s.game.sound.played.back().path.size() - 8), "Burn.aux");
    EXPECT_GT(s.game.sound.played.size(), effects);

    ASSERT_EQ(s.State().Weapon, Weapon::Match);
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(s.State().Weapon, Weapon::Lighter) << "B changes the weapon";
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(s.State().Weapon, Weapon::Bomb) << "and so does X";

    s.Tap(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(s.form.Paused()) << "Start pauses";
    // While paused, the game's own time stays put even though the clock moves on 1000 ms.
    const std::int64_t held = s.game->Now();
    s.Run(1000);
    EXPECT_EQ(s.game->Now(), held);
    s.Tap(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(s.form.Paused()) << "and goes on";

    s.Tap(*pad, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(s.game->CurrentMode(), Mode::TitleMenu) << "Back resets, as F2 does";

    // After an unplug, a new pad is picked up at the next poll and drives the game again.
    pad->Unplug();
    s.Run(20);
    EXPECT_EQ(s.input->Attached(), 0);
    VirtualPad again;  // plugged in once more
    s.Run(20);
    EXPECT_EQ(s.input->Attached(), 1);
    s.Tap(again, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.game->CurrentMode(), Mode::Playing);
}

// A pad does nothing to a window the player has left.
TEST(Gamepad, APadCountsOnlyWhileTheWindowIsActive) {
    PadSession s;
    ASSERT_NE(s.input, nullptr);
    s.Run(200);
    VirtualPad pad;
    s.Run(20);
    // Activating another widget takes focus from the game window, so the tap of A must leave the
    // title menu as it was.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    s.Tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.game->CurrentMode(), Mode::TitleMenu);
}
