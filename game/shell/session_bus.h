// SPDX-License-Identifier: MIT
// Qt asks the desktop's session bus for accessibility and theme settings at start. Without
// a session bus, the bus library would try to start one (an autolaunch) and wait for it:
// the game marks the bus as absent instead, and a desktop that has one is left as it is.
#pragma once

// Call before the QApplication is made.
void AvoidSessionBusAutolaunch();
