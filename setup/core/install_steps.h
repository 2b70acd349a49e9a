// SPDX-License-Identifier: MIT
// The fourteen working steps of an installation as data: the status caption each sets and
// the file actions it carries out. The fifteenth tick only ends the sequence.
#pragma once
#include <string>
#include <vector>

enum class StepActionKind {
    MakeFolder,        // destination
    Copy,              // source over destination
    CopyUnlessFilled,  // only when the destination is missing or has length 0
    CopyRunnable,      // copy, then give the copy its run bit where the system has one
    WriteMenuEntry,    // a desktop menu entry for the installed game, where the desktop reads one
};

struct StepAction {
    StepActionKind kind;
    std::string source;       // a name in the installer's folder, such as "\Score.hsc"
    std::string destination;  // a fixed path on the "C:" drive
    // A folder that only some machines have (the system folder of the control libraries, the
    // parents of the old start menus). Where it is missing the action fails as it always did,
    // and its failure is not worth a word: that machine has no use for the file.
    std::string neededOnlyWhere;
};

struct InstallStepRow {
    std::string caption;  // shown as the status line before the actions
    // The library steps test the system copy first and show their caption only when copying.
    bool captionOnlyWhenCopying = false;
    std::vector<StepAction> actions;
};

inline constexpr int LastInstallStep = 15;

// Rows 1 to 14, in order.
std::vector<InstallStepRow> InstallSteps();

// The game's folder, and the installed game in it as the closing question starts it.
inline constexpr const char* GameFolderPath = "C:\\Program Files\\Emberquiver Game";
inline constexpr const char* InstalledGame = "C:\\Program Files\\Emberquiver Game\\Emberquiver.exe";
