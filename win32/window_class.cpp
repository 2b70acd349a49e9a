// SPDX-License-Identifier: MIT
#include "window_class.h"

// Registers the programs' window class and works out a whole-window rectangle centred on the
// primary monitor's work area; the two share no state.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = procedure;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    kind.hbrBackground = background;
    kind.lpszClassName = name;
    RegisterClassExW(&kind);
}

RECT CentredWindow(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle) {
    RECT outer{0, 0, clientWidth, clientHeight};
    // Grows the client rectangle by the frame the styles add, so the width and height below are
    // the whole window's.
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // Halving the leftover space centres it: in a 1920-wide work area, an 800-wide window starts
    // at 560, and a wider window gets a negative offset.
    const LONG left = work.left + (work.right - work.left - width) / 2;
    const LONG top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}
