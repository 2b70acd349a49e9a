// SPDX-License-Identifier: MIT
// The installation sequence, in the order the files go out.
#include "install_steps.h"

namespace {

std::string GameFolder() { return GameFolderPath; }
std::string AllUsersPrograms() { return "C:\\Documents and Settings\\All Users\\Start Menu\\Programs"; }
std::string WindowsPrograms() { return "C:\\Windows\\Start Menu\\Programs"; }
std::string AllUsersMenu() { return AllUsersPrograms() + "\\Emberquiver 4.1"; }
std::string WindowsMenu() { return WindowsPrograms() + "\\Emberquiver 4.1"; }

InstallStepRow CopyStep(StepActionKind kind, const std::string& source, const std::string& destination) {
    return {"Copying... " + destination, false, {{kind, source, destination, ""}}};
}

InstallStepRow LibraryStep(const std::string& name) {
    const std::string system = "C:\\WINDOWS\\SYSTEM";
    const std::string destination = system + "\\" + name;
    return {"Copying... " + destination, true, {{StepActionKind::CopyUnlessFilled, "\\" + name, destination, system}}};
}

// A tune or an effect: it travels flat in the installer's folder and lands in its subfolder.
InstallStepRow GameFileStep(const std::string& subfolder, const std::string& name) {
    return CopyStep(StepActionKind::Copy, "\\" + name, GameFolder() + "\\" + subfolder + "\\" + name);
}

InstallStepRow FoldersStep() {
    InstallStepRow row{"Making Folders...", false, {}};
    for (const auto& folder :
         {GameFolder(), GameFolder() + "\\Music", GameFolder() + "\\Sounds", AllUsersMenu(), WindowsMenu()})
        row.actions.push_back({StepActionKind::MakeFolder, "", folder, ""});
    return row;
}

InstallStepRow ShortcutsStep() {
    return {"Making Shortcuts...",
            false,
            {{StepActionKind::Copy, "\\SHORT_C.09b", AllUsersMenu() + "\\Emberquiver.lnk", AllUsersPrograms()},
             {StepActionKind::Copy, "\\SHORT_C.09b", WindowsMenu() + "\\Emberquiver.lnk", WindowsPrograms()},
             {StepActionKind::WriteMenuEntry, "", InstalledGame, ""}}};
}

}  // namespace

std::vector<InstallStepRow> InstallSteps() {
    std::vector<InstallStepRow> rows{FoldersStep(), LibraryStep("RICHTX32.OCX"), LibraryStep("MSCOMCTL.OCX")};
    // Delivered over a missing or empty table only: copying it over an installed game's
    // table would wipe the player's scores.
    rows.push_back(CopyStep(StepActionKind::CopyUnlessFilled, "\\Score.hsc", GameFolder() + "\\Score.hsc"));
    for (const char* tune : {"Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm"})
        rows.push_back(GameFileStep("Music", tune));
    for (const char* effect : {"Burn.aux", "Lose.aux", "Move.aux", "Power.aux"})
        rows.push_back(GameFileStep("Sounds", effect));
    rows.push_back(CopyStep(StepActionKind::CopyRunnable, "\\Emberquiver.apf", InstalledGame));
    rows.push_back(ShortcutsStep());
    return rows;
}
