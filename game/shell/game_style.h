// SPDX-License-Identifier: MIT
// The game's widget style: the platform's own, less one icon that costs the start.
#pragma once

// Sets the application's style; call once, after the QApplication is made.
void UseGameStyle();
