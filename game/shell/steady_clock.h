// SPDX-License-Identifier: MIT
// The window's real clock: Qt's monotonic timer.
#pragma once
#include <QElapsedTimer>

#include "frontend/play_pause.h"

class SteadyClock : public RealClock {
public:
    SteadyClock() { timer_.start(); }
    std::int64_t Ms() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};
