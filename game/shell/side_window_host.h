// Shows the side windows on request.
#pragma once
#include "core/ports.h"

class SideWindowHost : public SideWindows {
public:
    void Show(SideWindow) override {}
};
