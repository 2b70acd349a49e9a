// SPDX-License-Identifier: MIT
// The Windows build reads no gamepads yet: its audio goes through the system's own media
// control, and SDL, which reads them elsewhere, is not part of it.
#ifdef _WIN32
#include "gamepads.h"

std::unique_ptr<Gamepads> OpenGamepads() { return nullptr; }
#endif
