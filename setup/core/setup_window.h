// SPDX-License-Identifier: MIT
// The installer's window without its widgets: what each control shows, the step counter
// and the step timer, changed only by the window's events. The shell copies this onto the screen.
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

// What the form's controls show: the heading, version, advice and status lines, the progress
// bar, the Install button's caption and the step timer.
struct SetupControls {
    std::string heading = "Setup is ready to install program files.";
    std::string version = "Emberquiver for Windows version 4.1.";
    std::string advice = "Please close Emberquiver if you are uprgrading your current version or reinstalling.";
    std::string status = "Click Install To Begin";
    bool barShown = false;
    int barWidth = 1;
    std::string installCaption = "&Install";
    bool stepTimerOn = false;
};

class SetupWindow {
public:
    SetupWindow(SetupPlaces places, FileOperations& files, SetupDialogs& dialogs, ProgramStarter& starter);

    void ClickInstallOrFinish();  // the one button: Install, then Finish once the steps are done
    void ClickCancel();
    void StepTimerTick();  // one install step
    void WindowUnload();

    // The system's own registration of the game, made with the menu entry's step.
    void SetRegistration(GameRegistration* registration) { registration_ = registration; }
    const SetupControls& Controls() const { return controls_; }
    int InstallStep() const { return installStep_; }
    bool Ended() const { return ended_; }  // the window is to close; the installer ends
    // What this run could not install, one line each, as the closing box lists them.
    const std::vector<std::string>& Missed() const { return missed_; }

    static constexpr int kStepIntervalMs = 300;
    static constexpr int kBarGrowth = 18;  // pixels a step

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
    GameRegistration* registration_ = nullptr;
    std::vector<InstallStepRow> steps_ = InstallSteps();
    SetupControls controls_;
    int installStep_ = 0;
    bool ended_ = false;
    std::vector<std::string> missed_;
    // Folders that could not be made and why: a copy into one is named by that cause.
    std::map<std::filesystem::path, std::error_code> unmadeFolders_;
};
