// SPDX-License-Identifier: MIT
// The pads' buttons as the game window's keys, menu and pause.
#include "gamepad.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

#include "game_main_window.h"
#include "model/controls.h"

namespace {
constexpr int kBusyPollMs = 10;     // a pad is plugged in: presses land within a frame
constexpr int kIdlePollMs = 500;    // none is: look now and then for one coming
constexpr int kRepeatDelayMs = 500;  // the usual wait before a held key repeats

std::optional<PadAction> ActionOf(PadButton button) {
    switch (button) {
    case PadButton::Up: return PadAction{PadAction::Kind::Key, Key::Up};
    case PadButton::Down: return PadAction{PadAction::Kind::Key, Key::Down};
    case PadButton::Left: return PadAction{PadAction::Kind::Key, Key::Left};
    case PadButton::Right: return PadAction{PadAction::Kind::Key, Key::Right};
    case PadButton::A: return PadAction{PadAction::Kind::Key, Key::Ctrl};
    case PadButton::B:
    case PadButton::X: return PadAction{PadAction::Kind::Key, Key::Shift};
    case PadButton::Start: return PadAction{PadAction::Kind::Pause};
    case PadButton::Back: return PadAction{PadAction::Kind::Reset};
    }
    return std::nullopt;
}

bool IsDirection(PadButton button) {
    return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left || button == PadButton::Right;
}
}  // namespace

std::vector<PadAction> PadKeys::Take(const PadEvent& event, std::int64_t now) {
    if (!event.down) {
        if (repeating_ == event.button) repeating_.reset();
        return {};
    }
    if (IsDirection(event.button)) {
        repeating_ = event.button;
        nextRepeat_ = now + delay_;
    }
    const auto action = ActionOf(event.button);
    return action ? std::vector<PadAction>{*action} : std::vector<PadAction>{};
}

std::vector<PadAction> PadKeys::Repeat(std::int64_t now) {
    std::vector<PadAction> repeats;
    if (!repeating_ || nextRepeat_ > now) return repeats;
    repeats.push_back(*ActionOf(*repeating_));
    // A late look (a stalled window) repeats once, as a keyboard would, not the backlog.
    nextRepeat_ += interval_;
    if (nextRepeat_ <= now) nextRepeat_ = now + interval_;
    return repeats;
}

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
    const std::int64_t now = clock_.Ms();
    for (const PadEvent& event : events)
        for (const PadAction& action : keys_.Take(event, now)) Act(action);
    for (const PadAction& action : keys_.Repeat(now)) Act(action);
}

void GamepadInput::Act(const PadAction& action) {
    switch (action.kind) {
    case PadAction::Kind::Key: window_.PressKey(action.virtualKey); break;
    case PadAction::Kind::Pause: window_.TogglePause(); break;
    case PadAction::Kind::Reset: window_.ClickMenu(MenuItem::NewMenu); break;
    }
}
