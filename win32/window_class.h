// SPDX-License-Identifier: MIT
// A window of the programs belongs to an object of theirs: the object is handed to
// CreateWindowExW as its creation parameter, kept in the window's user data from WM_NCCREATE
// (the first message that carries it) on, and every later message goes to it. Before that
// (WM_GETMINMAXINFO comes first) and once the user data is cleared, the system's default
// answers.
#pragma once
#include <windows.h>

// A class for the programs' windows: the icon of the program's resource 1 (the system takes
// the small picture from the same icon), the arrow cursor, and `background` behind (none: the
// window paints every pixel itself).
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr);

// The object a window's message belongs to: at WM_NCCREATE the one CreateWindowExW was given,
// kept from then on in the window's user data; later, what the user data holds.
template <class Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        return owner;
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedure of an object that keeps its window's handle in `Handle` and answers
// each message with `Answer`: the handle is set at WM_NCCREATE, before Answer sees a message.
// Named inside the object's own members, it may name their private ones.
template <class Owner, HWND Owner::*Handle, LRESULT (Owner::*Answer)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK OwnersProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    Owner* owner = OwnerOf<Owner>(window, message, l);
    if (owner == nullptr) return DefWindowProcW(window, message, w, l);
    if (message == WM_NCCREATE) owner->*Handle = window;
    return (owner->*Answer)(message, w, l);
}

// Where a window of that client size and those styles stands, frame and all, in the middle
// of the primary monitor's work area (the screen less the taskbar), as a dialog is placed.
RECT CentredWindow(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle = 0);
