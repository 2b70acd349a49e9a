// SPDX-License-Identifier: MIT
// The pads' buttons as keys, with the repeat of a held direction.
#include "pad_keys.h"

#include "model/controls.h"

namespace {
// Maps each button to what it does in the window. B and X both give Shift, and a button not in the
// switch gives none, so Take returns no action for it.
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
    // A release ends the repeat only when it is of the direction repeating now. Releasing an older
    // direction that a newer press took over leaves the newer one repeating.
    if (!event.down) {
        if (repeating_ == event.button) repeating_.reset();
        return {};
    }
    // A direction press takes over the repeat and restarts its delay. The press itself is the
    // first key, and the first repeat comes `delay_` after it.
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
    // `repeating_` is only ever set to a direction, and ActionOf gives each direction an action,
    // so this dereference always has a value.
    repeats.push_back(*ActionOf(*repeating_));
    // A late look (a stalled window) repeats once, as a keyboard would, not the backlog.
    nextRepeat_ += interval_;
    // For example, with an interval of 50, a repeat due at 1000 and looked at 1200 moves on to
    // 1050. That is still past, so the next repeat becomes 1250 instead of firing at 1050, 1100
    // and on.
    if (nextRepeat_ <= now) nextRepeat_ = now + interval_;
    return repeats;
}

std::vector<PadAction> PadKeys::Actions(const std::vector<PadEvent>& events, std::int64_t now) {
    std::vector<PadAction> actions;
    for (const PadEvent& event : events)
        for (const PadAction& action : Take(event, now)) actions.push_back(action);
    // The repeat is looked at after this look's events. With a positive delay, a direction pressed
    // now is not repeated in the same look, because its next repeat lies `delay_` ahead.
    for (const PadAction& action : Repeat(now)) actions.push_back(action);
    return actions;
}
