// SPDX-License-Identifier: MIT
// The browser's gamepads, sampled at each poll.
#include "web_gamepads.h"

#include <emscripten/html5.h>

#include <cstring>

namespace {
// A stick axis counts as a direction only beyond this, on either side: an axis of -0.7 is past
// -0.5 and counts, while -0.3 does not.
constexpr double kStickThreshold = 0.5;  // past half way the stick is a direction

// The buttons of the standard layout for each of ours.
struct Mapped {
    PadButton button;
    int index;
};
constexpr Mapped kButtons[] = {{PadButton::A, 0},     {PadButton::B, 1},     {PadButton::X, 2},
                               {PadButton::Back, 8},  {PadButton::Start, 9}, {PadButton::Up, 12},
                               {PadButton::Down, 13}, {PadButton::Left, 14}, {PadButton::Right, 15}};
}  // namespace

std::vector<PadEvent> BrowserGamepads::Poll() {
    // Collects this poll's state from every connected pad, so a button is down if any one pad
    // holds it.
    std::array<bool, 9> now{};
    // Counted afresh at each poll: if sampling fails, Attached() reports 0 and every held button
    // comes out as a release.
    attached_ = 0;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count; ++i) {
            EmscriptenGamepadEvent pad{};
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
            ++attached_;
            // The index is checked against numButtons, so a pad with fewer buttons is never read
            // past its own.
            for (const Mapped& m : kButtons)
                if (m.index < pad.numButtons && pad.digitalButton[m.index]) now[static_cast<int>(m.button)] = true;
            // The stick adds to the d-pad rather than replacing it.
            if (pad.numAxes >= 2) {
                now[static_cast<int>(PadButton::Left)] |= pad.axis[0] < -kStickThreshold;
                now[static_cast<int>(PadButton::Right)] |= pad.axis[0] > kStickThreshold;
                now[static_cast<int>(PadButton::Up)] |= pad.axis[1] < -kStickThreshold;
                now[static_cast<int>(PadButton::Down)] |= pad.axis[1] > kStickThreshold;
            }
        }
    }
    std::vector<PadEvent> events;
    // Only changes become events: a button held over many polls gives one press, and one release
    // when it is let go.
    for (std::size_t b = 0; b < now.size(); ++b)
        if (now[b] != held_[b]) events.push_back({static_cast<PadButton>(b), now[b]});
    held_ = now;
    return events;
}
