// SPDX-License-Identifier: MIT
// The installer's window on Windows: the form's picture, labels, bar and buttons drawn over
// the installer's core, which does every step. A line under the version says where the game
// goes: for everyone, or for the player alone.
#pragma once
#include <windows.h>

#include <string>

#include "core/setup_window.h"
#include "model/picture.h"

class SetupFrame : public SetupDialogs {
public:
    SetupFrame(SetupPlaces places, FileOperations& files, ProgramStarter& starter, std::wstring whereLine);
    SetupWindow& Core() { return core_; }
    bool Create(HINSTANCE instance);
    HWND Handle() const { return window_; }

    void ShowMessage(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;

private:
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void Sync();
    void Paint(HDC dc);

    SetupWindow core_;
    std::wstring whereLine_;
    HWND window_ = nullptr;
    HWND back_ = nullptr, install_ = nullptr, cancel_ = nullptr;
    HFONT font_ = nullptr, bold_ = nullptr;
    Picture picture_;
    bool timerOn_ = false;
};
