// SPDX-License-Identifier: MIT
// What the installer's window asks of the desktop besides files: message boxes and a
// program start.
#pragma once
#include <filesystem>
#include <string>

// Message boxes with the exclamation icon.
class SetupDialogs {
public:
    virtual ~SetupDialogs() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;  // OK
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;     // true on Yes
};

// A plain program start: detached, in a normal focused window, in the program's own folder.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool Start(const std::filesystem::path& program) = 0;
};
