// SPDX-License-Identifier: MIT
// The pads' buttons as the game window's keys, menu and pause.
#include "gamepad.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

#include "game_main_window.h"

namespace {
constexpr int kBusyPollMs = 10;     // a pad is plugged in: presses land within a frame
constexpr int kIdlePollMs = 500;    // none is: look now and then for one coming
constexpr int kRepeatDelayMs = 500;  // the usual wait before a held key repeats
}  // namespace

GamepadInput::GamepadInput(std::unique_ptr<Gamepads> pads, GameMainWindow& window, const RealClock& clock)
    : pads_(std::move(pads)), window_(window), clock_(clock),
      keys_(kRepeatDelayMs, 1000 / std::max(1, QGuiApplication::styleHints()->keyboardAutoRepeatRate())) {
    connect(&timer_, &QTimer::timeout, this, &GamepadInput::Poll);
    timer_.start(kIdlePollMs);
}

void GamepadInput::Poll() {
    const std::vector<PadEvent> events = pads_->Poll();
    timer_.setInterval(pads_->Attached() > 0 ? kBusyPollMs : kIdlePollMs);
    if (!window_.isActiveWindow()) {
        keys_.Drop();
        return;
    }
    for (const PadAction& action : keys_.Actions(events, clock_.Ms())) Act(action);
}

void GamepadInput::Act(const PadAction& action) {
    switch (action.kind) {
    case PadAction::Kind::Key: window_.PressKey(action.virtualKey); break;
    case PadAction::Kind::Pause: window_.TogglePause(); break;
    case PadAction::Kind::Reset: window_.ClickMenu(MenuItem::NewMenu); break;
    }
}
