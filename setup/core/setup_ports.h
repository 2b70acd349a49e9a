// SPDX-License-Identifier: MIT
// What the installer's window asks of the desktop besides files: message boxes and a
// program start.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Message boxes with the exclamation icon.
class SetupDialogs {
public:
    virtual ~SetupDialogs() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;  // OK
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;     // true on Yes
};

// A plain program start: detached, in a normal focused window, in the program's own folder.
// Makes the installed game known to the system beyond its files: on Windows a Start-menu
// shortcut and an entry among the installed apps, with its uninstaller. Each line names
// what could not be done.
class GameRegistration {
public:
    virtual ~GameRegistration() = default;
    virtual std::vector<std::string> Register(const std::filesystem::path& game) = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool Start(const std::filesystem::path& program) = 0;
};
