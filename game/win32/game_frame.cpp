// SPDX-License-Identifier: MIT
// The game window's face, menus and clock on Windows.
#include "game_frame.h"

#include <mmsystem.h>

#include <algorithm>

#include "assets/asset_loader.h"
#include "frontend/face.h"
#include "frontend/face_layout.h"
#include "ports/score_place.h"

namespace {
constexpr int kClientWidth = kFaceSize.width;  // what a 600 by 445 window with a menu bar leaves
constexpr int kClientHeight = kFaceSize.height;
constexpr RECT kViewport{210, 95, 210 + kViewWidth, 95 + kViewHeight};  // where the map shows through
constexpr RECT kSaveNotice{10, 104, 10 + 150, 104 + 22};  // across the finish screen's houses
constexpr UINT_PTR kModalTimer = 1;  // wakes the game while a menu or a move holds the loop
constexpr UINT_PTR kPadTimer = 2;
constexpr UINT kBusyPollMs = 10;     // a pad is plugged in: presses land within a frame
constexpr UINT kIdlePollMs = 500;    // none is: look now and then for one coming
constexpr int kRepeatDelayMs = 500;  // the usual wait before a held key repeats
constexpr UINT kMenuBase = 100;
constexpr UINT kFullScreenCommand = 200;
constexpr wchar_t kClassName[] = L"EmberquiverGame";

constexpr COLORREF kHudGreen = RGB(0x74, 0x94, 0x69);
constexpr COLORREF kBorder = RGB(13, 11, 10);  // the night behind the city
constexpr COLORREF kLoadingBack = RGB(0xFF, 0xB5, 0x59);
constexpr COLORREF kLoadBar = RGB(0xFF, 0xA3, 0x31);

// What a change of the controls changes on the face. A control hidden before and after shows
// nothing of what changed in it (the hidden frame counter counts on every second); the camera
// and the name's label lie in the viewport, which shows them.
enum class FaceChange { None, View, Whole };
FaceChange ChangeOf(const WindowControls& was, const WindowControls& now) {
    FaceChange change = FaceChange::None;
    for (const ControlField& field : kControlFields) {
        const Control& before = was.*field.member;
        const Control& after = now.*field.member;
        if (before == after) continue;
        if (field.member == &WindowControls::Grid || field.member == &WindowControls::NameLabel)
            change = FaceChange::View;
        else if (before.visible || after.visible || field.member == &WindowControls::LoadBar ||
                 field.member == &WindowControls::LoadingLabel)  // drawn while the loading screen shows
            return FaceChange::Whole;
    }
    return change;
}

RECT RectOf(const FaceRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }
RECT Box(const Control& c, int dx = 0, int dy = 0) {
    return {c.left + dx, c.top + dy, c.left + dx + static_cast<int>(c.width), c.top + dy + c.height};
}
RECT Scaled(RECT r, int factor, int ox, int oy) {
    return {ox + r.left * factor, oy + r.top * factor, ox + r.right * factor, oy + r.bottom * factor};
}
RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
RECT Intersect(RECT a, RECT b) {
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}
// The loading bar's part, in the face, that lies on the loading screen.
RECT LoadBarBox(const WindowControls& c) {
    const RECT screen = Box(c.LoadingScreen);
    return Intersect(Offset(Box(c.LoadBar), screen.left, screen.top), screen);
}

// Copies a picture into the face at factor 1, cut by the face's edges.
void Put(std::vector<std::uint32_t>& face, const Picture& picture, int x, int y, RECT clip = {0, 0, kClientWidth, kClientHeight}) {
    for (int row = 0; row < picture.height; ++row) {
        const int fy = y + row;
        if (fy < clip.top || fy >= clip.bottom) continue;
        for (int col = 0; col < picture.width; ++col) {
            const int fx = x + col;
            if (fx >= clip.left && fx < clip.right) face[static_cast<std::size_t>(fy) * kClientWidth + fx] = picture.At(col, row);
        }
    }
}
void Fill(std::vector<std::uint32_t>& face, RECT box, std::uint32_t colour, RECT clip = {0, 0, kClientWidth, kClientHeight}) {
    for (int y = std::max(box.top, clip.top); y < std::min(box.bottom, clip.bottom); ++y)
        for (int x = std::max(box.left, clip.left); x < std::min(box.right, clip.right); ++x)
            face[static_cast<std::size_t>(y) * kClientWidth + x] = colour;
}

HMENU BuildMenus() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    auto item = [](HMENU menu, const wchar_t* caption, MenuItem id) {
        AppendMenuW(menu, MF_STRING, kMenuBase + static_cast<UINT>(id), caption);
    };
    item(file, L"&Reset\tF2", MenuItem::NewMenu);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, L"Enabled Sound", MenuItem::SoundMenu);
    item(file, L"Enable Music", MenuItem::MusicMenu);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, L"Turbo Mode", MenuItem::TurboMenu);
    item(file, L"Show FPS", MenuItem::FPSMenu);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, L"&Quit\tCtrl+Q", MenuItem::QuitMenu);
    HMENU help = CreatePopupMenu();
    item(help, L"About", MenuItem::AboutMenu);
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    item(help, L"Story", MenuItem::StoryMenu);
    item(help, L"High Score", MenuItem::HighScoreMenu);
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    item(help, L"How to Play\tF1", MenuItem::GameMenu);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

HACCEL BuildShortcuts() {
    auto command = [](MenuItem item) { return static_cast<WORD>(kMenuBase + static_cast<UINT>(item)); };
    ACCEL keys[] = {
        {FVIRTKEY, VK_F2, command(MenuItem::NewMenu)},
        {FVIRTKEY | FCONTROL, 'Q', command(MenuItem::QuitMenu)},
        {FVIRTKEY, VK_F1, command(MenuItem::GameMenu)},
        {FVIRTKEY, VK_F11, static_cast<WORD>(kFullScreenCommand)},
    };
    return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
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
    : core_(core), front_(core, recorder, clock_), padKeys_(kRepeatDelayMs, KeyRepeatMs()),
      view_(kViewWidth, kViewHeight), face_(static_cast<std::size_t>(kClientWidth) * kClientHeight) {
    background_ = LoadAssetPicture("Background").value_or(Picture());
    for (const FacePlate& plate : FacePlates()) plates_[plate.picture] = LoadAssetPicture(plate.picture).value_or(Picture());
    loading_ = LoadAssetPicture("Loading").value_or(Picture());
    life_[0] = LoadAssetPicture("Life1").value_or(Picture());
    life_[1] = LoadAssetPicture("Life2").value_or(Picture());
    life_[2] = LoadAssetPicture("Life3").value_or(Picture());
    match_ = LoadAssetPicture("Match").value_or(Picture());
    lighter_ = LoadAssetPicture("Lighter").value_or(Picture());
    bomb_ = LoadAssetPicture("Bomb").value_or(Picture());
    infin_ = LoadAssetPicture("Infin").value_or(Picture());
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
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = &GameFrame::Procedure;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hIconSm = kind.hIcon;
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    kind.lpszClassName = kClassName;
    RegisterClassExW(&kind);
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
    AfterEvent();
    ShowWindow(window_, SW_SHOW);
    if (fullscreen) ToggleFullScreen();
    UpdateWindow(window_);
    ScheduleNext();
    return true;
}

LRESULT CALLBACK GameFrame::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* frame = static_cast<GameFrame*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
        frame->window_ = window;
    }
    auto* frame = reinterpret_cast<GameFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return frame != nullptr ? frame->Handle(message, w, l) : DefWindowProcW(window, message, w, l);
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
        // A game in play waits while its window is left (another window, a message, minimised).
        SetPause(PlayPause::Reason::Away, LOWORD(w) == WA_INACTIVE || HIWORD(w) != 0);
        // Coming back to the game's window is going on with it, side windows open or not.
        if (LOWORD(w) != WA_INACTIVE && HIWORD(w) == 0) SetPause(PlayPause::Reason::Aside, false);
        return 0;
    case WM_SIZE:
        if (w == SIZE_MINIMIZED) SetPause(PlayPause::Reason::Away, true);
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
    case WM_CLOSE:
        front_.Close();
        AfterEvent();
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, w, l);
}

bool GameFrame::TranslateShortcut(MSG& message) {
    return window_ != nullptr && TranslateAcceleratorW(window_, shortcuts_, &message) != 0;
}

void GameFrame::Wake() {
    if (core_.Ended() || front_.Paused()) return;
    front_.CatchUp();
    AfterEvent();
    ScheduleNext();
}

void GameFrame::ReadScreenRate() {
    HDC screen = GetDC(window_);
    // 0 or 1 when the driver does not say, which leaves every tick its wake.
    front_.SetShortestWake(ScreenFrameMs(GetDeviceCaps(screen, VREFRESH)));
    ReleaseDC(window_, screen);
}

void GameFrame::ScheduleNext() {
    CancelWaitableTimer(timer_);
    const auto wait = front_.NextWakeIn();
    if (!wait) return;
    LARGE_INTEGER due;
    due.QuadPart = -std::max<std::int64_t>(1, *wait * 10000);  // relative, in 100 ns
    SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
}

void GameFrame::PressKey(int virtualKey) {
    if (core_.Ended()) return;
    if (front_.TakesAsPause(virtualKey)) {
        TogglePause();
        return;
    }
    if (!front_.Key(virtualKey)) return;  // a held game takes no keys
    AfterEvent();
    ScheduleNext();
}

void GameFrame::ClickMenu(MenuItem item) {
    if (core_.Ended()) return;
    if (front_.Menu(item)) ShowPause();  // Reset leaves play, and its pause
    // A player reading a side window is not playing: the game waits as when its window is left.
    if (OpensSideWindow(item)) SetPause(PlayPause::Reason::Aside, true);
    AfterEvent();
    ScheduleNext();
}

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
    std::vector<PadAction> actions;
    for (const PadEvent& event : events)
        for (const PadAction& action : padKeys_.Take(event, clock_.Ms())) actions.push_back(action);
    for (const PadAction& action : padKeys_.Repeat(clock_.Ms())) actions.push_back(action);
    for (const PadAction& action : actions) {
        if (core_.Ended()) return;
        switch (action.kind) {
        case PadAction::Kind::Key: PressKey(action.virtualKey); break;
        case PadAction::Kind::Pause: TogglePause(); break;
        case PadAction::Kind::Reset: ClickMenu(MenuItem::NewMenu); break;
        }
    }
}

void GameFrame::AfterEvent() {
    if (core_.Ended()) {
        CancelWaitableTimer(timer_);
        if (window_ != nullptr) DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    SyncMenu();
    SyncSaveNotice();
    // A change of a control that shows paints the whole face, a move of the camera the whole
    // view; else only the tiles of the view whose pixels changed are painted. The capture
    // banner and the finish screen are shown at once.
    decor_.Observe(core_);
    const std::vector<MapRect> parts = view_.Show(core_, decor_, ViewOnMap());
    if (const WeaponCounts counts = WeaponCountsOf(core_); !(counts == shownCounts_)) {
        shownCounts_ = counts;
        const POINT origin = FaceOrigin(Factor());
        const RECT box = Scaled(RectOf(kWeaponCountsBox), Factor(), origin.x, origin.y);
        InvalidateRect(window_, &box, FALSE);
    }
    const WindowControls shown = ShownControls(core_.Controls(), decor_.Feedback());
    const FaceChange change = ChangeOf(shownControls_, shown);
    shownControls_ = shown;
    if (change == FaceChange::Whole) {
        InvalidateRect(window_, nullptr, FALSE);
    } else if (change == FaceChange::View) {
        const RECT viewport = ViewportOnScreen();
        InvalidateRect(window_, &viewport, FALSE);
    } else if (!parts.empty()) {
        const int k = Factor();
        const RECT viewport = ViewportOnScreen();
        for (const MapRect& part : parts) {
            const RECT area{viewport.left + part.left * k, viewport.top + part.top * k,
                            viewport.left + (part.left + part.width) * k, viewport.top + (part.top + part.height) * k};
            InvalidateRect(window_, &area, FALSE);
        }
    }
    if (core_.MapRefreshRequested()) UpdateWindow(window_);
    core_.ClearMapRefresh();
}

void GameFrame::OnMusicSwitch(std::function<void(bool)> listener) { front_.OnMusicSwitch(std::move(listener)); }

void GameFrame::SyncMenu() {
    const MenuChecks& m = core_.Menu();
    front_.NoticeMusic();
    const std::pair<MenuItem, bool> checks[] = {{MenuItem::SoundMenu, m.SoundMenu},
                                                {MenuItem::MusicMenu, m.MusicMenu},
                                                {MenuItem::TurboMenu, m.TurboMenu},
                                                {MenuItem::FPSMenu, m.FPSMenu}};
    for (const auto& [item, on] : checks)
        CheckMenuItem(menu_, kMenuBase + static_cast<UINT>(item), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void GameFrame::WatchScoreSaves(const ScoreBook* scores) {
    saveNotice_.Watch(scores);
    SyncSaveNotice();
}

void GameFrame::SyncSaveNotice() {
    std::optional<std::string> failure = saveNotice_.Update(core_.CurrentMode());
    if (failure.has_value() != saveFailure_.has_value() && window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
    saveFailure_ = std::move(failure);
}

void GameFrame::TogglePause() { ApplyPause(front_.TogglePause()); }

void GameFrame::SetPause(PlayPause::Reason reason, bool on) { ApplyPause(front_.SetPause(reason, on)); }

void GameFrame::SideWindowsClosed() { ApplyPause(front_.SideWindowsClosed()); }

void GameFrame::ApplyPause(FrontEnd::PauseStep step) {
    if (step.caughtUp) AfterEvent();  // the game stops where real time has brought it
    if (step.changed) ShowPause();
}

void GameFrame::ShowPause() {
    if (window_ != nullptr) {  // the plate comes or goes over the view; nothing else changes
        const int k = Factor();
        const POINT origin = FaceOrigin(k);
        const RECT was = Scaled(Offset(pausePlate_, kViewport.left, kViewport.top), k, origin.x, origin.y);
        InvalidateRect(window_, &was, FALSE);
        pausePlate_ = RectOf(PausePlateRect(core_));  // clear of the player
        const RECT plate = Scaled(Offset(pausePlate_, kViewport.left, kViewport.top), k, origin.x, origin.y);
        InvalidateRect(window_, &plate, FALSE);
    }
    ScheduleNext();  // cancels the wake while paused
    if (pauseListener_) pauseListener_(front_.Paused());
}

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

// The view's window on the map: where the camera has put the map under the viewport.
MapRect GameFrame::ViewOnMap() const {
    return {-core_.Controls().Grid.left, -core_.Controls().Grid.top, kViewWidth, kViewHeight};
}

RECT GameFrame::ViewportOnScreen() const {
    const int k = Factor();
    const POINT origin = FaceOrigin(k);
    return Scaled(kViewport, k, origin.x, origin.y);
}

// Only `area` is made, off screen, then put on the screen at once. An area inside the view
// (a change of the map or of the decor) takes its pixels straight from the kept view, with
// what lies over the view drawn again; any other paints the whole face there.
void GameFrame::Paint(HDC target, const RECT& area) {
    if (IsRectEmpty(&area)) return;
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
    const int k = Factor();
    if (!view_.Made()) view_.Update(decor_, core_.Canvas(), ViewOnMap(), {});
    const RECT viewport = ViewportOnScreen();
    RECT inside{};
    const bool viewOnly = !core_.Controls().LoadingScreen.visible && IntersectRect(&inside, &area, &viewport) &&
                          EqualRect(&inside, &area);
    if (viewOnly) {
        // The kept view's pixels under the area, whole pixels of the view at the factor.
        const int x0 = static_cast<int>(area.left - viewport.left) / k, y0 = static_cast<int>(area.top - viewport.top) / k;
        const int x1 = std::min<int>(kViewWidth, (area.right - viewport.left + k - 1) / k);
        const int y1 = std::min<int>(kViewHeight, (area.bottom - viewport.top + k - 1) / k);
        BlitPicture(dc, view_.Pixels() + static_cast<std::size_t>(y0) * kViewWidth + x0, x1 - x0, y1 - y0, kViewWidth,
                    viewport.left + x0 * k, viewport.top + y0 * k, k);
        PaintTexts(dc, k);
    } else {
        RECT client{};
        GetClientRect(window_, &client);
        FillBox(dc, client, kBorder);
        PaintFace(dc, k);
    }
    BitBlt(target, area.left, area.top, width, height, dc, area.left, area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The face at factor 1 as pictures, blown up at once, then every text at the factor's size.
void GameFrame::PaintFace(HDC dc, int k) {
    const POINT origin = FaceOrigin(k);
    const WindowControls& c = shownControls_;
    std::fill(face_.begin(), face_.end(), 0);
    Put(face_, background_, 0, 0);
    if (shownCounts_.shown) PaintWeaponCounts({face_.data(), kClientWidth, 0, 0, kClientWidth, kClientHeight}, shownCounts_);
    for (const FacePlate& plate : FacePlates())
        if (PlateShown(plate, c)) Put(face_, plates_.at(plate.picture), plate.left, plate.top);
    if (c.ScoreBack.visible) Fill(face_, Box(c.ScoreBack), 0x749469);
    const std::pair<const Control*, const Picture*> pictures[] = {
        {&c.Life1, &life_[0]}, {&c.Life2, &life_[1]}, {&c.Life3, &life_[2]}, {&c.Match, &match_},
        {&c.Lighter, &lighter_}, {&c.Bomb, &bomb_}, {&c.Infin, &infin_}};
    for (const auto& [control, picture] : pictures)
        if (control->visible) Put(face_, *picture, control->left, control->top, Intersect(Box(*control), {0, 0, kClientWidth, kClientHeight}));

    // The viewport shows the view at the camera's offset: the map, the scenery past its
    // edges and what lies over them, as every window of the game shows it.
    for (int y = 0; y < kViewHeight; ++y)
        std::copy_n(view_.Pixels() + static_cast<std::size_t>(y) * kViewWidth, kViewWidth,
                    face_.data() + static_cast<std::size_t>(kViewport.top + y) * kClientWidth + kViewport.left);
    if (c.LoadingScreen.visible) {
        const RECT screen = Box(c.LoadingScreen);
        Fill(face_, screen, 0xFFB559);
        Put(face_, loading_, screen.left, screen.top, screen);
        Fill(face_, LoadBarBox(c), 0xFFA331);
    }
    BlitPicture(dc, face_.data(), kClientWidth, kClientHeight, kClientWidth, origin.x, origin.y, k);
    PaintTexts(dc, k);
}

// Every text and plate over the face, drawn at the factor's size.
void GameFrame::PaintTexts(HDC dc, int k) {
    const POINT origin = FaceOrigin(k);
    const int ox = origin.x, oy = origin.y;
    const WindowControls& c = shownControls_;
    const int mapX = kViewport.left + c.Grid.left, mapY = kViewport.top + c.Grid.top;
    const RECT bar = c.LoadingScreen.visible ? LoadBarBox(c) : RECT{};
    const auto at = [&](RECT r) { return Scaled(r, k, ox, oy); };
    HFONT franklin = fonts_.Get(L"Franklin Gothic Medium", 12.75, true, k);
    if (c.ScoreText.visible) DrawLabel(dc, Widen(c.ScoreText.caption), at(Box(c.ScoreText)), franklin, kHudGreen, DT_LEFT);
    if (c.ScoreLabel.visible)
        DrawLabel(dc, Widen(c.ScoreLabel.caption), at(Box(c.ScoreLabel)), fonts_.Get(L"Impact", 14.25, false, k), RGB(0, 0, 0), DT_LEFT);
    if (c.Ammo.visible) {
        // A label sized to its text grows with it (three-digit charges).
        RECT box = at(Box(c.Ammo));
        const std::wstring text = Widen(c.Ammo.caption);
        box.right = std::max<LONG>(box.right, box.left + TextWidth(dc, text, franklin) + 2 * k);
        DrawLabel(dc, text, box, franklin, kHudGreen, DT_CENTER);
    }
    if (c.FPSLabel.visible)
        DrawLabel(dc, Widen(c.FPSLabel.caption), at(Box(c.FPSLabel)), fonts_.Get(L"Tahoma", 11.25, true, k), RGB(0, 0, 0), DT_CENTER);
    const RECT viewport = at(kViewport);
    if (c.NameLabel.visible) {
        // A label on the map, cut by the viewport.
        const std::wstring text = Widen(c.NameLabel.caption);
        RECT box = at(Offset(Box(c.NameLabel), mapX, mapY));
        box.right = std::max<LONG>(box.right, box.left + TextWidth(dc, text, franklin) + 2 * k);
        box.bottom = std::max<LONG>(box.bottom, box.top + 21 * k);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, viewport.left, viewport.top, viewport.right, viewport.bottom);
        DrawLabel(dc, text, box, franklin, kHudGreen, DT_LEFT);
        RestoreDC(dc, saved);
    }
    if (c.LoadingScreen.visible && !IsRectEmpty(&bar)) {
        // Light orange on the orange bar, with a dark brick outline to read by; the words
        // show as the bar grows over them.
        const RECT barOnScreen = at(bar);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, barOnScreen.left, barOnScreen.top, barOnScreen.right, barOnScreen.bottom);
        HFONT lucida = fonts_.Get(L"Lucida Sans", 14.25, true, k);
        const int textWidth = TextWidth(dc, L"Loading", lucida);
        RECT box = at(Offset(Box(c.LoadingLabel), bar.left, bar.top));
        box.right = box.left + textWidth + 8 * k;
        box.bottom = box.top + 28 * k;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (dx != 0 || dy != 0)
                    DrawLabel(dc, L"Loading", Offset(box, dx * k, dy * k), lucida, RGB(0x7A, 0x2E, 0x26), DT_CENTER);
        DrawLabel(dc, L"Loading", box, lucida, RGB(0xFF, 0xB9, 0x64), DT_CENTER);
        RestoreDC(dc, saved);
    }
    if (front_.Paused()) {
        // The HUD's green on a dark plate with an ember rim, in the score's font.
        const RECT plate = at(Offset(pausePlate_, kViewport.left, kViewport.top));
        FillBox(dc, plate, RGB(255, 163, 49));
        const int rim = 2 * k;
        FillBox(dc, {plate.left + rim, plate.top + rim, plate.right - rim, plate.bottom - rim}, RGB(20, 16, 12));
        DrawLabel(dc, L"PAUSED", plate, fonts_.Get(L"Impact", 21.75, false, k), RGB(133, 203, 116), DT_CENTER);
    }
    if (saveFailure_) {
        // The capture banner's red and its darker fold; the text white, as on the banner.
        const RECT notice = at(Offset(kSaveNotice, kViewport.left, kViewport.top));
        FillBox(dc, notice, RGB(0x1A, 0x14, 0x18));
        FillBox(dc, {notice.left + k, notice.top + k, notice.right - k, notice.bottom - 2 * k}, RGB(0xB8, 0x22, 0x2A));
        DrawLabel(dc, L"SCORE NOT SAVED", notice, fonts_.Get(L"Impact", 22 * 0.6, false, k), RGB(0xF8, 0xF4, 0xE8), DT_CENTER);
    }
}
