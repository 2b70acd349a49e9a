// The installer's events. Every file operation is tried once and its failure ignored: a
// folder that exists, a missing source or a locked destination must not stop the rest.
#include "setup_window.h"

#include "menu_entry.h"

namespace fs = std::filesystem;

SetupWindow::SetupWindow(SetupPlaces places, FileOperations& files, SetupDialogs& dialogs, ProgramStarter& starter)
    : places_(std::move(places)), files_(files), dialogs_(dialogs), starter_(starter) {}

void SetupWindow::Command1Click() {
    if (ended_) return;
    if (controls_.Command1 == "Finish") Finish();
    else Install();
}

void SetupWindow::Install() {
    // A stand-in drive starts empty; give it the folders a real drive already has.
    for (const auto& folder : places_.drive.BaseFolders()) MakeFolderPath(places_.drive.Map(folder));
    installStep_ = 1;
    controls_.Label1 = "Setup Is Installing Files";
    controls_.Bar1BackVisible = true;
    controls_.Timer1Enabled = true;
}

void SetupWindow::Finish() {
    if (dialogs_.AskYesNo("Would you like to run the program now?", "Emberquiver Version 1.0"))
        starter_.Start(places_.drive.Map(InstalledGame));
    WindowUnload();
}

void SetupWindow::Command2Click() { WindowUnload(); }

void SetupWindow::WindowUnload() {
    controls_.Timer1Enabled = false;
    ended_ = true;
}

void SetupWindow::Timer1Tick() {
    if (ended_ || !controls_.Timer1Enabled) return;
    if (installStep_ >= 1 && installStep_ < LastInstallStep) RunStep(steps_[installStep_ - 1]);
    if (installStep_ < LastInstallStep) {
        controls_.Bar1Width += BarGrowth;
        ++installStep_;
        return;
    }
    controls_.Timer1Enabled = false;
    controls_.Command1 = "Finish";
    dialogs_.ShowMessage("Setup has finished installing.", "Emberquiver Version 4.1");
}

void SetupWindow::RunStep(const InstallStepRow& row) {
    if (row.captionOnlyWhenCopying && !NeedsCopy(row.actions.front())) return;
    controls_.Label4 = row.caption;
    for (const auto& action : row.actions) RunAction(action);
}

bool SetupWindow::NeedsCopy(const StepAction& action) {
    const auto length = files_.FileLength(places_.drive.Map(action.destination));
    return !length || *length == 0;
}

void SetupWindow::RunAction(const StepAction& action) {
    const fs::path destination = places_.drive.Map(action.destination);
    const fs::path source = SourcePath(places_.installerFolder, action.source);
    switch (action.kind) {
    case StepActionKind::MakeFolder: files_.MakeFolder(destination); break;
    case StepActionKind::Copy: files_.CopyOver(source, destination); break;
    case StepActionKind::CopyUnlessFilled:
        if (NeedsCopy(action)) files_.CopyOver(source, destination);
        break;
    case StepActionKind::CopyRunnable:
        if (files_.CopyOver(source, destination)) files_.MarkRunnable(destination);
        break;
    case StepActionKind::WriteMenuEntry: WriteMenuEntry(); break;
    }
}

void SetupWindow::WriteMenuEntry() {
    if (!places_.menuFolder) return;
    MakeFolderPath(*places_.menuFolder);
    files_.WriteText(*places_.menuFolder / MenuEntryName, MenuEntryText(places_.drive.Map(InstalledGame)));
}

// Makes the folder and whichever of its parents are missing, one level at a time.
void SetupWindow::MakeFolderPath(const fs::path& folder) {
    fs::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (partial != partial.root_path()) files_.MakeFolder(partial);
    }
}
