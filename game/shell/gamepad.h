// SPDX-License-Identifier: MIT
// Gamepads in the game window: the d-pad and the left stick are the arrow keys, repeating
// as a held key does; A is Ctrl, B and X are Shift, Start pauses and Back resets (F2).
// The pads count only while the game window has the player's attention.
#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "frontend/pad_keys.h"
#include "frontend/play_pause.h"
#include "gamepads/gamepads.h"

class GameMainWindow;

// Looks at the pads often while one is plugged in, and now and then for one coming.
class GamepadInput : public QObject {
public:
    GamepadInput(std::unique_ptr<Gamepads> pads, GameMainWindow& window, const RealClock& clock);
    // One look at the pads; the timer calls it.
    void Poll();
    int Attached() const { return pads_->Attached(); }

private:
    void Act(const PadAction& action);

    std::unique_ptr<Gamepads> pads_;
    GameMainWindow& window_;
    const RealClock& clock_;
    PadKeys keys_;
    QTimer timer_;
};
