// SPDX-License-Identifier: MIT
// Starts the installed game as a plain program start.
#pragma once
#include "core/setup_ports.h"

class QtProgramStarter : public ProgramStarter {
public:
    bool Start(const std::filesystem::path& program) override;
};
