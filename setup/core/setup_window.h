// SPDX-License-Identifier: MIT
// The installer's window without its widgets: what each control shows, the step counter
// and Timer1, changed only by the window's events. The shell copies this onto the screen.
#pragma once
#include <filesystem>
#include <map>
#include <system_error>
#include <optional>
#include <string>
#include <vector>

#include "drive_map.h"
#include "file_operations.h"
#include "install_steps.h"
#include "setup_ports.h"

struct SetupPlaces {
    std::filesystem::path installerFolder;  // where every source file lies
    DriveMap drive;
    // The user's applications folder, on desktops that list programs from entries there.
    std::optional<std::filesystem::path> menuFolder;
};

struct SetupControls {
    std::string Label1 = "Setup is ready to install program files.";
    std::string Label2 = "Emberquiver for Windows version 4.1.";
    std::string Label3 = "Please close Emberquiver if you are uprgrading your current version or reinstalling.";
    std::string Label4 = "Click Install To Begin";
    bool Bar1BackVisible = false;
    int Bar1Width = 1;
    std::string Command1 = "&Install";
    bool Timer1Enabled = false;
};

class SetupWindow {
public:
    SetupWindow(SetupPlaces places, FileOperations& files, SetupDialogs& dialogs, ProgramStarter& starter);

    void Command1Click();  // Install, or Finish once the steps are done
    void Command2Click();  // Cancel
    void Timer1Tick();
    void WindowUnload();

    const SetupControls& Controls() const { return controls_; }
    int InstallStep() const { return installStep_; }
    bool Ended() const { return ended_; }  // the window is to close; the installer ends
    // What this run could not install, one line each, as the closing box lists them.
    const std::vector<std::string>& Missed() const { return missed_; }

    static constexpr int Timer1Interval = 300;  // ms
    static constexpr int BarGrowth = 18;         // pixels a step

private:
    void Install();
    void Finish();
    void RunStep(const InstallStepRow& row);
    bool NeedsCopy(const StepAction& action);
    void RunAction(const StepAction& action);
    void WriteMenuEntry();
    void MakeFolderPath(const std::filesystem::path& folder);
    void MakeFolder(const std::filesystem::path& folder);
    bool GameIsThere();
    void Miss(const StepAction& action, const CopyError& error);
    std::string ClosingText() const;

    SetupPlaces places_;
    FileOperations& files_;
    SetupDialogs& dialogs_;
    ProgramStarter& starter_;
    std::vector<InstallStepRow> steps_ = InstallSteps();
    SetupControls controls_;
    int installStep_ = 0;
    bool ended_ = false;
    std::vector<std::string> missed_;
    // Folders that could not be made and why: a copy into one is named by that cause.
    std::map<std::filesystem::path, std::error_code> unmadeFolders_;
};
