// SPDX-License-Identifier: MIT
// The installed game as Windows knows it: a Start-menu shortcut, an entry among the
// installed apps, and the uninstaller beside the game that takes them away again.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/setup_ports.h"

// For everyone (the shortcut in the common Start menu, the entry under HKEY_LOCAL_MACHINE)
// or for the player alone (their Start menu, HKEY_CURRENT_USER).
enum class InstallScope { Machine, Player };

class WindowsRegistration : public GameRegistration {
public:
    // `installer` is this program: it is copied beside the game as its uninstaller.
    WindowsRegistration(InstallScope scope, std::filesystem::path installer)
        : scope_(scope), installer_(std::move(installer)) {}
    std::vector<std::string> Register(const std::filesystem::path& game) override;

private:
    InstallScope scope_;
    std::filesystem::path installer_;
};

// The uninstall, in two parts. First the game's files, as the install steps list them (the
// player's Score.hsc stays), with the file layer's leftovers beside them; each line names a
// file still there and why.
std::vector<std::string> RemoveGameFiles(const std::filesystem::path& folder);
// Then, once none is left: the uninstaller, and only when it went, the shortcut and the entry
// (so that whatever is left can be uninstalled again); last the folder when it is empty. Each
// line names what could not be removed.
std::vector<std::string> RemoveUninstallerAndEntry(const std::filesystem::path& folder);

// The scope an installed folder was registered with.
InstallScope ScopeOf(const std::filesystem::path& folder);
