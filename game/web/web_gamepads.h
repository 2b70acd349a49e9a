// SPDX-License-Identifier: MIT
// The player's gamepads through the browser's Gamepad API, in the standard layout: the d-pad
// and the left stick are the directions, A, B and X the face buttons, Start and Back (select).
// A browser shows a pad only after one of its buttons was pressed on the page.
#pragma once
#include <array>

#include "gamepads/gamepads.h"

class BrowserGamepads : public Gamepads {
public:
    std::vector<PadEvent> Poll() override;
    int Attached() const override { return attached_; }

private:
    std::array<bool, 9> held_{};  // by PadButton
    int attached_ = 0;
};
