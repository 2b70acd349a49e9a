// SPDX-License-Identifier: MIT
// Layout of the installer's window, in the form's own pixels (the panel stands 8 pixels
// above the window's top edge, as designed).
#include "setup_frame.h"

#include <algorithm>

#include "assets/asset_loader.h"
#include "wide_text.h"
#include "window_class.h"

namespace {
constexpr wchar_t kClassName[] = L"EmberquiverSetup";
constexpr int kWidth = 498, kHeight = 353;
// The panel's visible height is −8 + 305 = 297 pixels, the band that Sync invalidates and Paint
// draws.
constexpr int kPanelTop = -8, kPanelHeight = 305;
constexpr UINT_PTR kStepTimer = 1;
// Enter is the default button and Escape is Cancel, as in any dialog.
enum : int { kInstall = IDOK, kCancel = IDCANCEL, kBack = 3 };

// A label of the panel, in the panel's pixels: wrapped, from its top left.
void Label(HDC dc, const std::wstring& text, int left, int top, int width, int height, HFONT font) {
    // The box is moved up by the panel's offset and inset one pixel on each side. The heading
    // (240, 24, 217, 17) gives {241, 17, 456, 32}.
    RECT box{left + 1, top + kPanelTop + 1, left + width - 1, top + kPanelTop + height - 1};
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}
}  // namespace

SetupFrame::SetupFrame(SetupPlaces places, FileOperations& files, ProgramStarter& starter, std::wstring whereLine)
    : core_(std::move(places), files, *this, starter), whereLine_(std::move(whereLine)) {
    // Without the asset, the picture has zero width and Paint skips it.
    picture_ = LoadAssetPicture("Setup").value_or(Picture());
}

bool SetupFrame::Create(HINSTANCE instance) {
    // this goes to CreateWindowExW as the creation parameter that the registered procedure
    // receives.
    RegisterWindowClass(instance, kClassName, &OwnersProcedure<SetupFrame, &SetupFrame::window_, &SetupFrame::Handle>,
                        GetSysColorBrush(COLOR_BTNFACE));
    // The form was drawn with 8.25-point type on a 96-dot screen: 11 pixels.
    font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    bold_ = CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    // With no maximize box or sizing border, the window keeps the form's size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const RECT at = CentredWindow(kWidth, kHeight, style);
    window_ = CreateWindowExW(0, kClassName, L"Emberquiver Setup", style, at.left, at.top, at.right - at.left,
                              at.bottom - at.top, nullptr, nullptr, instance, this);
    if (window_ == nullptr) return false;
    // The id becomes the child's identifier, which WM_COMMAND carries in LOWORD(w).
    const auto button = [&](const wchar_t* caption, int id, int left, DWORD extra) {
        HWND made = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | extra, left, 315, 81, 22,
                                    window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        return made;
    };
    back_ = button(L"< &Back", kBack, 231, WS_DISABLED);
    install_ = button(L"&Install", kInstall, 312, BS_DEFPUSHBUTTON);
    cancel_ = button(L"Cancel", kCancel, 400, 0);
    // Sync runs before the window is shown, so the first paint and the timer already follow the
    // core.
    Sync();
    ShowWindow(window_, SW_SHOW);
    SetFocus(install_);
    return true;
}

LRESULT SetupFrame::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(w) == kInstall) core_.ClickInstallOrFinish();
        if (LOWORD(w) == kCancel) core_.ClickCancel();
        Sync();
        return 0;
    case WM_TIMER:
        if (w == kStepTimer) {
            core_.StepTimerTick();
            Sync();
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        Paint(dc);
        EndPaint(window_, &ps);
        return 0;
    }
    // WM_CLOSE never reaches DefWindowProc, so the window is destroyed only by Sync once the core
    // has ended.
    case WM_CLOSE:
        if (!core_.Ended()) core_.WindowUnload();
        Sync();
        return 0;
    case WM_DESTROY:
        KillTimer(window_, kStepTimer);
        DeleteObject(font_);
        DeleteObject(bold_);
        // The quit message ends RunLoop.
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, w, l);
}

// Copies the core's controls onto the window; closes it once the core has ended.
void SetupFrame::Sync() {
    // Sync can be reached before Create has made the window; it then does nothing.
    if (window_ == nullptr) return;
    if (core_.Ended()) {
        DestroyWindow(window_);
        return;
    }
    const SetupControls& c = core_.Controls();
    SetWindowTextW(install_, Widen(c.installCaption).c_str());
    // SetTimer on a live id restarts its countdown, so the timer is set only when its state
    // changes.
    if (c.stepTimerOn != timerOn_) {
        timerOn_ = c.stepTimerOn;
        if (timerOn_)
            SetTimer(window_, kStepTimer, SetupWindow::kStepIntervalMs, nullptr);
        else
            KillTimer(window_, kStepTimer);
    }
    RECT panel{0, 0, kWidth, kPanelTop + kPanelHeight};
    // Only the panel band is repainted. It is not erased first, because Paint covers it entirely
    // from an offscreen bitmap.
    InvalidateRect(window_, &panel, FALSE);
}

void SetupFrame::Paint(HDC target) {
    const int height = kPanelTop + kPanelHeight;
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, kWidth, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The rectangle reaches 8 pixels above and 7 to the right of the 498 × 297 bitmap, so only its
    // left and bottom sunken edges show.
    RECT panel{0, kPanelTop, kWidth + 7, kPanelTop + kPanelHeight};
    FillRect(dc, &panel, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &panel, EDGE_SUNKEN, BF_RECT);
    if (picture_.width > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = picture_.width;
        // A negative height makes the bitmap top-down, with row 0 of the pixels at the top.
        info.bmiHeader.biHeight = -picture_.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, -24, kPanelTop - 2, picture_.width, picture_.height, 0, 0, 0, picture_.height,
                          picture_.pixels.data(), &info, DIB_RGB_COLORS);
    }
    const SetupControls& c = core_.Controls();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    Label(dc, Widen(c.heading), 240, 24, 217, 17, bold_);
    Label(dc, Widen(c.version), 240, 56, 209, 17, font_);
    Label(dc, whereLine_, 240, 88, 249, 80, font_);
    Label(dc, Widen(c.advice), 240, 184, 257, 33, font_);
    Label(dc, Widen(c.status), 240, 224, 209, 33, font_);
    if (c.barShown) {
        RECT back{240, 256 + kPanelTop, 240 + 249, 256 + kPanelTop + 17};
        FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &back, EDGE_SUNKEN, BF_RECT);
        // The bar lives inside the sunken border and is clipped there, however wide it grows.
        RECT bar{back.left + 2, back.top + 2, std::min<LONG>(back.left + 2 + c.barWidth, back.right - 2), back.bottom - 2};
        // A zero width leaves right equal to left, and nothing is filled.
        if (bar.right > bar.left) FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    BitBlt(target, 0, 0, kWidth, height, dc, 0, 0, SRCCOPY);
    // The old bitmap is selected back first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void SetupFrame::ShowMessage(const std::string& text, const std::string& title) {
    // The box is modal, so the window behind it is brought up to date first.
    Sync();
    MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool SetupFrame::AskYesNo(const std::string& text, const std::string& title) {
    return MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
