// SPDX-License-Identifier: MIT
// The installer's events. Every file operation is tried once and a failure does not stop the
// rest: a folder that exists, a missing source or a locked destination is passed over. What
// could not be installed is kept and named in the closing box.
#include "setup_window.h"

#include "menu_entry.h"

namespace fs = std::filesystem;

SetupWindow::SetupWindow(SetupPlaces places, FileOperations& files, SetupDialogs& dialogs, ProgramStarter& starter)
    : places_(std::move(places)), files_(files), dialogs_(dialogs), starter_(starter) {}

void SetupWindow::ClickInstallOrFinish() {
    if (ended_) return;
    if (controls_.installCaption == "Finish") Finish();
    else Install();
}

void SetupWindow::Install() {
    // A stand-in drive starts empty; give it the folders a real drive already has.
    for (const auto& folder : places_.drive.BaseFolders()) MakeFolderPath(places_.drive.Map(folder));
    installStep_ = 1;
    missed_.clear();
    controls_.heading = "Setup Is Installing Files";
    controls_.barShown = true;
    controls_.stepTimerOn = true;
}

void SetupWindow::Finish() {
    // Without a game there is nothing to start; the closing box has said so already.
    if (GameIsThere() && dialogs_.AskYesNo("Would you like to run the program now?", "Emberquiver Version 1.0"))
        starter_.Start(places_.drive.Map(InstalledGame));
    WindowUnload();
}

void SetupWindow::ClickCancel() { WindowUnload(); }

void SetupWindow::WindowUnload() {
    controls_.stepTimerOn = false;
    ended_ = true;
}

void SetupWindow::StepTimerTick() {
    if (ended_ || !controls_.stepTimerOn) return;
    if (installStep_ >= 1 && installStep_ < LastInstallStep) RunStep(steps_[installStep_ - 1]);
    if (installStep_ < LastInstallStep) {
        controls_.barWidth += kBarGrowth;
        ++installStep_;
        return;
    }
    controls_.stepTimerOn = false;
    controls_.installCaption = "Finish";
    dialogs_.ShowMessage(ClosingText(), "Emberquiver Version 4.1");
}

std::string SetupWindow::ClosingText() const {
    if (missed_.empty()) return "Setup has finished installing.";
    std::string text = "Setup could not install everything.\n\nNot installed:";
    for (const auto& line : missed_) text += "\n" + line;
    return text;
}

void SetupWindow::RunStep(const InstallStepRow& row) {
    if (row.captionOnlyWhenCopying && !NeedsCopy(row.actions.front())) return;
    controls_.status = row.caption;
    for (const auto& action : row.actions) RunAction(action);
}

bool SetupWindow::NeedsCopy(const StepAction& action) {
    const auto length = files_.FileLength(places_.drive.Map(action.destination));
    return !length || *length == 0;
}

void SetupWindow::RunAction(const StepAction& action) {
    const fs::path destination = places_.drive.Map(action.destination);
    const fs::path source = SourcePath(places_.installerFolder, action.source);
    // A folder that is not made shows in the copies into it, so only the copies are named.
    switch (action.kind) {
    case StepActionKind::MakeFolder: files_.MakeFolder(destination); break;
    case StepActionKind::Copy: Miss(action, files_.CopyOver(source, destination)); break;
    case StepActionKind::CopyUnlessFilled:
        if (NeedsCopy(action)) Miss(action, files_.CopyOver(source, destination));
        break;
    case StepActionKind::CopyRunnable:
        if (const CopyError error = files_.CopyOver(source, destination)) Miss(action, error);
        else Miss(action, {files_.MarkRunnable(destination), false});
        break;
    case StepActionKind::WriteMenuEntry: WriteMenuEntry(); break;
    }
}

void SetupWindow::Miss(const StepAction& action, const CopyError& error) {
    if (!error) return;
    if (!action.neededOnlyWhere.empty() && !files_.FolderExists(places_.drive.Map(action.neededOnlyWhere))) return;
    std::string reason = error.code.message();
    if (error.atSource)
        reason = error.code == std::errc::no_such_file_or_directory ? "missing from the setup folder"
                                                                    : "cannot be read from the setup folder (" + reason + ")";
    missed_.push_back(action.destination + ": " + reason);
}

// The entry lists the game in the desktop's menu, so it is written only for a game that is
// there to start.
void SetupWindow::WriteMenuEntry() {
    if (!places_.menuFolder || !GameIsThere()) return;
    MakeFolderPath(*places_.menuFolder);
    const fs::path entry = *places_.menuFolder / MenuEntryName;
    if (const std::error_code error = files_.WriteText(entry, MenuEntryText(places_.drive.Map(InstalledGame))))
        missed_.push_back("the menu entry " + entry.string() + ": " + error.message());
}

bool SetupWindow::GameIsThere() {
    const auto length = files_.FileLength(places_.drive.Map(InstalledGame));
    return length && *length > 0;
}

// Makes the folder and whichever of its parents are missing, one level at a time.
void SetupWindow::MakeFolderPath(const fs::path& folder) {
    fs::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (partial != partial.root_path()) files_.MakeFolder(partial);
    }
}
