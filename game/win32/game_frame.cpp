// SPDX-License-Identifier: MIT
// The game window's face, menus and clock on Windows.
#include "game_frame.h"

#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/asset_loader.h"
#include "frontend/face_layout.h"
#include "frontend/menu_table.h"
#include "gdi_face.h"
#include "window_class.h"

namespace {
constexpr int kClientWidth = kFaceSize.width;  // what a 600 by 445 window with a menu bar leaves
constexpr int kClientHeight = kFaceSize.height;
constexpr UINT_PTR kModalTimer = 1;  // wakes the game while a menu or a move holds the loop
constexpr UINT_PTR kPadTimer = 2;
constexpr UINT kBusyPollMs = 10;     // a pad is plugged in: presses land within a frame
constexpr UINT kIdlePollMs = 500;    // none is: look now and then for one coming
constexpr int kRepeatDelayMs = 500;  // the usual wait before a held key repeats
constexpr UINT kMenuBase = 100;
constexpr UINT kFullScreenCommand = 200;
constexpr wchar_t kClassName[] = L"EmberquiverGame";

constexpr COLORREF kBorder = RGB(13, 11, 10);  // the night behind the city

// The menu bar as the front end's table has it, each shortcut shown after a tab.
HMENU BuildMenus() {
    HMENU bar = CreateMenu();
    for (const MenuHeading& heading : GameMenus()) {
        HMENU menu = CreatePopupMenu();
        for (const MenuEntry& entry : heading.entries) {
            if (entry.separator) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            std::string caption = entry.caption;
            if (*entry.shortcut != '\0') caption += std::string("\t") + entry.shortcut;
            AppendMenuW(menu, MF_STRING, kMenuBase + static_cast<UINT>(entry.item), Widen(caption).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(heading.caption).c_str());
    }
    return bar;
}

// The keys the table sends to a menu item, as accelerators (the modifiers must match, so
// Shift+F2 stays a key of the game's), and F11, the window's own.
HACCEL BuildShortcuts() {
    std::vector<ACCEL> keys;
    for (const bool ctrl : {false, true})
        for (WORD key = 1; key < 256; ++key)
            if (const auto item = MenuShortcut(key, ctrl))
                keys.push_back({static_cast<BYTE>(FVIRTKEY | (ctrl ? FCONTROL : 0)), key,
                                static_cast<WORD>(kMenuBase + static_cast<UINT>(*item))});
    keys.push_back({FVIRTKEY, VK_F11, static_cast<WORD>(kFullScreenCommand)});
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}
}  // namespace

int GameKeyOf(WPARAM key) {
    switch (key) {
    case VK_SHIFT: return Key::Shift;
    case VK_CONTROL: return Key::Ctrl;
    case VK_LEFT: return Key::Left;
    case VK_UP: return Key::Up;
    case VK_RIGHT: return Key::Right;
    case VK_DOWN: return Key::Down;
    case VK_SPACE: return Key::Space;
    case VK_RETURN: return Key::Enter;
    case VK_ESCAPE: return Key::Escape;
    case VK_PAUSE: return Key::Pause;
    default: break;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<int>(key);
    return 0;
}

// The pads repeat a held direction at the keyboard's own rate.
int KeyRepeatMs() {
    DWORD speed = 31;  // 0 (about 2.5 a second) to 31 (about 30)
    SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    return 1000 / (2 + static_cast<int>(speed) * 28 / 31);
}

GameFrame::GameFrame(GameWindow& core, SessionRecorder* recorder)
    : door_(core, recorder, clock_), padKeys_(kRepeatDelayMs, KeyRepeatMs()),
      face_(&LoadAssetPicture) {
    // A high-resolution waitable timer where the system has one (Windows 10 1803 on);
    // elsewhere the plain one with the system's timer resolution raised for the game's life.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0x00000002 /* CREATE_WAITABLE_TIMER_HIGH_RESOLUTION */,
                                    TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (!highResolution_) {
        timer_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        timeBeginPeriod(1);
    }
}

GameFrame::~GameFrame() {
    if (!highResolution_) timeEndPeriod(1);
    if (timer_ != nullptr) CloseHandle(timer_);
    if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
    if (window_ != nullptr) DestroyWindow(window_);
}

bool GameFrame::Create(HINSTANCE instance, int factor, bool fullscreen) {
    RegisterWindowClass(instance, kClassName, &OwnersProcedure<GameFrame, &GameFrame::window_, &GameFrame::Handle>);
    menu_ = BuildMenus();
    shortcuts_ = BuildShortcuts();
    window_ = CreateWindowExW(0, kClassName, L"Emberquiver v4.2", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              kClientWidth, kClientHeight, nullptr, menu_, instance, this);
    if (window_ == nullptr) return false;
    if (factor > 0) {
        const WindowFit fit = FitAsked(factor);
        factor = fit.factor;
        fitNotice_ = fit.notice;
    }
    SizeToFactor(factor > 0 ? factor : SuitedFactor());
    ReadScreenRate();
    // The first wake is set in real time, so it comes when it is due however long the
    // window takes to show.
    Show(door_.Start());
    ShowWindow(window_, SW_SHOW);
    if (fullscreen) ToggleFullScreen();
    UpdateWindow(window_);
    return true;
}

LRESULT GameFrame::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_KEYDOWN:
        // Every press counts, auto-repeat included; releases are not events of the game.
        if (const int key = GameKeyOf(w)) PressKey(key);
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == kFullScreenCommand)
            ToggleFullScreen();
        else if (LOWORD(w) >= kMenuBase && LOWORD(w) <= kMenuBase + static_cast<UINT>(MenuItem::GameMenu))
            ClickMenu(static_cast<MenuItem>(LOWORD(w) - kMenuBase));
        return 0;
    case WM_ACTIVATE:
        // Left for another window or a message, or minimised; or the player's again.
        Show(door_.Away(LOWORD(w) == WA_INACTIVE || HIWORD(w) != 0));
        if (LOWORD(w) != WA_INACTIVE && HIWORD(w) == 0) Show(door_.Returned());
        return 0;
    case WM_SIZE:
        if (w == SIZE_MINIMIZED) Show(door_.Away(true));
        if (w != SIZE_MINIMIZED) ShowFace();  // perhaps at another factor
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        // A menu or a move runs a loop of its own that never waits on the timer; a window
        // timer keeps the game going meanwhile.
        modal_ = true;
        SetTimer(window_, kModalTimer, USER_TIMER_MINIMUM, nullptr);
        return 0;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        modal_ = false;
        KillTimer(window_, kModalTimer);
        if (message == WM_EXITSIZEMOVE && !fullScreen_ && !IsZoomed(window_)) SizeToFactor(Factor());  // snap
        if (message == WM_EXITSIZEMOVE) ReadScreenRate();  // it may have gone to another screen
        return 0;
    case WM_DISPLAYCHANGE:
        ReadScreenRate();
        return 0;
    case WM_TIMER:
        if (w == kModalTimer) Wake();
        if (w == kPadTimer) PollPads();
        return 0;
    case WM_GETMINMAXINFO: {
        RECT r{0, 0, kClientWidth, kClientHeight};
        AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, TRUE, 0, GetDpiForWindow(window_));
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        limits->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(l);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        Paint(dc, ps.rcPaint);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_CLOSE: Show(door_.Close()); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, w, l);
}

bool GameFrame::TranslateShortcut(MSG& message) {
    return window_ != nullptr && TranslateAcceleratorW(window_, shortcuts_, &message) != 0;
}

void GameFrame::Wake() { Show(door_.Wake()); }

void GameFrame::ReadScreenRate() {
    HDC screen = GetDC(window_);
    // 0 or 1 when the driver does not say, which leaves every tick its wake.
    door_.SetScreenRate(GetDeviceCaps(screen, VREFRESH));
    ReleaseDC(window_, screen);
}

void GameFrame::PressKey(int virtualKey) { Show(door_.KeyDown(virtualKey)); }

void GameFrame::ClickMenu(MenuItem item) { Show(door_.Menu(item)); }

void GameFrame::UsePads(std::unique_ptr<Gamepads> pads) {
    pads_ = std::move(pads);
    if (pads_ && window_ != nullptr) SetTimer(window_, kPadTimer, kIdlePollMs, nullptr);
}

void GameFrame::PollPads() {
    const std::vector<PadEvent> events = pads_->Poll();
    SetTimer(window_, kPadTimer, pads_->Attached() > 0 ? kBusyPollMs : kIdlePollMs, nullptr);
    // The pads count only while the game window has the player's attention.
    if (GetForegroundWindow() != window_) {
        padKeys_.Drop();
        return;
    }
    const std::vector<PadAction> actions = padKeys_.Actions(events, clock_.Ms());
    for (const PadAction& action : actions) {
        if (door_.Ended()) return;
        switch (action.kind) {
        case PadAction::Kind::Key: PressKey(action.virtualKey); break;
        case PadAction::Kind::Pause: TogglePause(); break;
        case PadAction::Kind::Reset: ClickMenu(MenuItem::NewMenu); break;
        }
    }
}

void GameFrame::Show(const DoorShow& show) {
    if (show.ended) {
        CancelWaitableTimer(timer_);
        if (window_ != nullptr) DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    for (const auto& [item, on] : show.checks)
        CheckMenuItem(menu_, kMenuBase + static_cast<UINT>(item), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    if (show.face) ShowFace();
    // The capture banner and the finish screen are shown at once.
    if (show.faceNow && window_ != nullptr) UpdateWindow(window_);
    if (show.rewake) {
        CancelWaitableTimer(timer_);
        if (show.wakeIn) {
            LARGE_INTEGER due;
            due.QuadPart = -std::max<std::int64_t>(1, *show.wakeIn * 10000);  // relative, in 100 ns
            SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
        }
    }
    if (show.pauseChanged && pauseListener_) pauseListener_(show.paused);
}

void GameFrame::ShowFace() {
    if (window_ == nullptr) return;
    const int k = Factor();
    const POINT origin = FaceOrigin(k);
    for (const FaceRect& tile : door_.DrawFace(face_, k)) {
        const RECT area{origin.x + tile.left, origin.y + tile.top, origin.x + tile.left + tile.width,
                        origin.y + tile.top + tile.height};
        InvalidateRect(window_, &area, FALSE);
    }
}

void GameFrame::OnMusicSwitch(std::function<void(bool)> listener) { door_.OnMusicSwitch(std::move(listener)); }

void GameFrame::WatchScoreSaves(const ScoreBook* scores) { Show(door_.WatchScoreSaves(scores)); }

void GameFrame::TogglePause() { Show(door_.TogglePause()); }

void GameFrame::SideWindowsClosed() { Show(door_.SideWindowsClosed()); }

int GameFrame::Factor() const {
    RECT client{};
    GetClientRect(window_, &client);
    return FittingFactor({client.right, client.bottom}, kFaceSize);
}

void GameFrame::SizeToFactor(int factor) {
    RECT r{0, 0, kClientWidth * factor, kClientHeight * factor};
    AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, TRUE, 0, GetDpiForWindow(window_));
    const int width = r.right - r.left, height = r.bottom - r.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The monitor's work area (the screen less the taskbar) and the window's outer size at
// factor 1: the face, the menu bar and the frame the system adds.
GameFrame::ScreenRoom GameFrame::Room() const {
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW, TRUE, 0, GetDpiForWindow(window_));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    return {{work.right - work.left, work.bottom - work.top}, {outer.right - outer.left, outer.bottom - outer.top}};
}

// The asked factor, or the largest below it whose window fits the monitor's work area.
WindowFit GameFrame::FitAsked(int asked) const {
    const ScreenRoom room = Room();
    return FitFactor(asked, {room.work.width, room.work.height, room.window.width, room.window.height, kClientWidth,
                             kClientHeight});
}

int GameFrame::SuitedFactor() const {
    const ScreenRoom room = Room();
    return DefaultFactor(room.work, room.window, kFaceSize);
}

// F11: borderless over the whole monitor, the face at the largest whole factor that fits.
void GameFrame::ToggleFullScreen() {
    if (!fullScreen_) {
        before_.length = sizeof(before_);
        GetWindowPlacement(window_, &before_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetMenu(window_, nullptr);
        const RECT& m = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetMenu(window_, menu_);
        SetWindowPlacement(window_, &before_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    fullScreen_ = !fullScreen_;
    InvalidateRect(window_, nullptr, FALSE);
}

POINT GameFrame::FaceOrigin(int k) const {
    RECT client{};
    GetClientRect(window_, &client);
    return {(client.right - kClientWidth * k) / 2, (client.bottom - kClientHeight * k) / 2};
}

// The face's picture under `area`, pixel for pixel, and the border around it.
void GameFrame::Paint(HDC dc, const RECT& area) {
    if (IsRectEmpty(&area)) return;
    const int k = Factor();
    if (face_.Factor() != k || face_.Width() == 0) ShowFace();
    const POINT origin = FaceOrigin(k);
    const RECT face{origin.x, origin.y, origin.x + face_.Width(), origin.y + face_.Height()};
    RECT shown{};
    if (IntersectRect(&shown, &area, &face)) {
        const int x = shown.left - origin.x, y = shown.top - origin.y;
        const int width = shown.right - shown.left, height = shown.bottom - shown.top;
        // The rows from the area's first on, as a top-down 32-bit DIB of the face's width.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = face_.Width();
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, shown.left, shown.top, width, height, x, 0, width, height,
                      face_.Pixels() + static_cast<std::size_t>(y) * face_.Width(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    // The border, where the area lies outside the face.
    HBRUSH border = CreateSolidBrush(kBorder);
    const RECT bands[] = {{area.left, area.top, area.right, std::min(area.bottom, face.top)},
                          {area.left, std::max(area.top, face.bottom), area.right, area.bottom},
                          {area.left, std::max(area.top, face.top), std::min(area.right, face.left), std::min(area.bottom, face.bottom)},
                          {std::max(area.left, face.right), std::max(area.top, face.top), area.right, std::min(area.bottom, face.bottom)}};
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, border);
    DeleteObject(border);
}
