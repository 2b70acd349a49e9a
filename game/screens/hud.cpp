// The counters around the viewport and the frame-rate label.
#include "../core/game_window.h"

void GameWindow::HudTick() {}

void GameWindow::FrameRateTick() {}
