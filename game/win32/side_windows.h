// SPDX-License-Identifier: MIT
// The Help menu's windows on Windows: About, Story, High Score and How to Play, each a
// window of its own beside the game. The first request makes the window, a request while it
// is open brings it to the front; a closed window is gone, so the next request makes it
// afresh (the High Score window then asks for the table again).
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <optional>

#include "ports/ports.h"

class Win32SideWindows : public SideWindows {
public:
    Win32SideWindows(HINSTANCE instance, ScoreBook& scores);
    ~Win32SideWindows() override;
    Win32SideWindows(const Win32SideWindows&) = delete;
    Win32SideWindows& operator=(const Win32SideWindows&) = delete;

    void Show(SideWindow window) override;
    HWND Open(SideWindow window) const { return open_[static_cast<std::size_t>(window)]; }
    // Told when the last open side window has closed.
    void OnAllClosed(std::function<void()> listener) { allClosed_ = std::move(listener); }
    // Asked, as the High Score window opens, which rank the game just finished took.
    void FollowNewRank(std::function<std::optional<int>()> rank) { newRank_ = std::move(rank); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void Closed(HWND window);
    HINSTANCE instance_;
    ScoreBook& scores_;
    std::array<HWND, 4> open_{};
    std::function<void()> allClosed_;
    std::function<std::optional<int>()> newRank_;
};
