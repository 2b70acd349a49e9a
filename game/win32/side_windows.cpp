// SPDX-License-Identifier: MIT
// About, Story, High Score and How to Play, laid out as the Help menu has always shown them.
#include "side_windows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gdi_face.h"
#include "frontend/side_content.h"
#include "assets/asset_loader.h"
#include "window_class.h"

namespace {
constexpr wchar_t kClassName[] = L"EmberquiverSideWindow";
constexpr COLORREF kTextColour = RGB(0x85, 0xCB, 0x74);
constexpr COLORREF kNewColour = RGB(0xFF, 0xDC, 0x5A);  // the fire's yellow
constexpr wchar_t kFamily[] = L"Franklin Gothic Medium";

// The window clips a rank some 40 characters in; past this many nothing would show anyway.
constexpr std::size_t kShownCharacters = 256;

// An open side window: what the front end gave it to show, and what drawing it needs.
struct OpenSideWindow {
    Win32SideWindows* owner = nullptr;
    SideContent content;
    Picture picture;
    FontCache fonts;
};

RECT RectOf(const FaceRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

std::wstring ShownCaption(const std::string& caption) {
    std::wstring text = Widen(caption.substr(0, 4 * kShownCharacters));  // UTF-8: 4 bytes a character at most
    if (text.size() <= kShownCharacters) return text;
    std::size_t cut = kShownCharacters;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] < 0xDC00) --cut;  // never half a character
    return text.substr(0, cut);
}

// A notice over the table in the save notice's colours: a dark edge, red inside, light text.
void PaintNotice(HDC dc, FontCache& fonts, RECT box, const wchar_t* text) {
    FillBox(dc, box, RGB(0x1A, 0x14, 0x18));
    FillBox(dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 2}, RGB(0xB8, 0x22, 0x2A));
    HGDIOBJ old = SelectObject(dc, fonts.Get(L"Impact", 11.25, false, 1));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xF8, 0xF4, 0xE8));
    DrawTextW(dc, text, -1, &box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}

void PaintRanks(HDC dc, OpenSideWindow& s) {
    const SideContent& c = s.content;
    DrawLabel(dc, Widen(c.heading), RectOf(c.headingBox), s.fonts.Get(kFamily, 20.25, true, 1), kTextColour, DT_CENTER);
    HFONT font = s.fonts.Get(kFamily, 12, true, 1);
    for (const SideRank& rank : c.ranks) {
        const FaceRect& number = rank.numberBox;
        const int left = rank.rowBox.left, top = rank.rowBox.top, bottom = top + rank.rowBox.height;
        // The new rank in the fire's yellow, with a marker left of its number.
        const COLORREF colour = rank.isNew ? kNewColour : kTextColour;
        if (rank.isNew) {
            HFONT impact = s.fonts.Get(L"Impact", 9.75, false, 1);
            const int width = TextWidth(dc, L"NEW", impact) + 4;
            const RECT marker{number.left - width - 2, number.top + 3, number.left - 2, number.top + number.height - 3};
            FillBox(dc, marker, RGB(142, 28, 12));
            DrawLabel(dc, L"NEW", marker, impact, kNewColour, DT_CENTER);
        }
        DrawLabel(dc, std::to_wstring(rank.rank) + L".", RectOf(number), font, colour, DT_RIGHT);
        const std::wstring score = ShownCaption(rank.score);
        if (TextWidth(dc, score, font) <= c.scoreColumn) {
            DrawLabel(dc, score, {left, top, left + c.scoreColumn + 1, bottom}, font, colour, DT_RIGHT);
            DrawLabel(dc, ShownCaption(rank.name), {left + c.scoreColumn + c.columnGap, top, c.size.width + 400, bottom},
                      font, colour, DT_LEFT);
        } else {
            // A score too wide for its column is shown whole, followed by the name.
            DrawLabel(dc, ShownCaption(rank.caption), {left, top, c.size.width + 400, bottom}, font, colour, DT_LEFT);
        }
    }
    // Ten empty ranks would say the table is empty; it is not, it cannot be read.
    if (!c.unreadable.empty()) PaintNotice(dc, s.fonts, RectOf(c.unreadableBox), L"TABLE UNREADABLE");
    // In the margin right of the table, on two lines, so that it covers no rank.
    if (!c.failedSave.empty()) PaintNotice(dc, s.fonts, RectOf(c.failedSaveBox), L"SCORE NOT SAVED");
}

void PaintContent(HDC dc, OpenSideWindow& s) {
    const SideContent& c = s.content;
    FillBox(dc, {0, 0, c.size.width, c.size.height}, RGB(0, 0, 0));
    BlitPicture(dc, s.picture, c.pictureAt.left, c.pictureAt.top, 1);
    HFONT small = s.fonts.Get(kFamily, 9.75, true, 1);
    for (const SideLine& line : c.lines)
        DrawLabel(dc, Widen(line.text), {0, line.top, c.size.width, line.top + 16}, small, kTextColour, DT_CENTER);
    if (!c.paragraph.empty()) {
        HGDIOBJ old = SelectObject(dc, small);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kTextColour);
        const FaceRect& at = c.paragraphBox;  // a pixel between the letters and the box
        RECT box{at.left + 1, at.top + 1, at.left + at.width - 1, at.top + at.height - 1};
        RECT measured = box;
        const std::wstring paragraph = Widen(c.paragraph);
        DrawTextW(dc, paragraph.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        // The paragraph stands in the middle of its box.
        const int shift = std::max<LONG>(0, ((box.bottom - box.top) - (measured.bottom - measured.top)) / 2);
        box.top += shift;
        DrawTextW(dc, paragraph.c_str(), -1, &box, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    if (c.kind == SideWindow::HighScores) PaintRanks(dc, s);
}

std::unique_ptr<OpenSideWindow> Make(SideWindow kind, ScoreBook& scores, std::optional<int> newRank) {
    auto s = std::make_unique<OpenSideWindow>();
    switch (kind) {
    case SideWindow::About: s->content = AboutContent(); break;
    case SideWindow::Story: s->content = StoryContent(); break;
    case SideWindow::HowToPlay: s->content = HowToPlayContent(); break;
    case SideWindow::HighScores: s->content = HighScoreContent(scores.Table(), newRank, scores.LastFailure()); break;
    }
    s->picture = LoadAssetPicture(s->content.picture).value_or(Picture());
    return s;
}
}  // namespace

Win32SideWindows::Win32SideWindows(HINSTANCE instance, ScoreBook& scores) : instance_(instance), scores_(scores) {
    RegisterWindowClass(instance, kClassName, &Win32SideWindows::Procedure);
}

// The side windows have no owner, so they go when the game does.
Win32SideWindows::~Win32SideWindows() {
    allClosed_ = nullptr;  // the game's window is gone already
    for (HWND window : open_)
        if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

void Win32SideWindows::Show(SideWindow kind) {
    HWND& slot = open_[static_cast<std::size_t>(kind)];
    if (slot != nullptr && IsWindow(slot)) {
        ShowWindow(slot, SW_SHOWNORMAL);
        SetForegroundWindow(slot);
        return;
    }
    std::unique_ptr<OpenSideWindow> content =
        Make(kind, scores_, kind == SideWindow::HighScores && newRank_ ? newRank_() : std::nullopt);
    content->owner = this;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // A tool window keeps How to Play out of the taskbar.
    const DWORD extended = kind == SideWindow::HowToPlay ? WS_EX_TOOLWINDOW : 0;
    const RECT at = CentredWindow(content->content.size.width, content->content.size.height, style, extended);
    slot = CreateWindowExW(extended, kClassName, Widen(content->content.title).c_str(), style, at.left, at.top,
                           at.right - at.left, at.bottom - at.top, nullptr, nullptr, instance_, content.get());
    if (slot == nullptr) return;
    content.release();  // the window owns it now
    ShowWindow(slot, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32SideWindows::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* content = OwnerOf<OpenSideWindow>(window, message, l);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (content != nullptr) PaintContent(dc, *content);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        // Esc closes the window, as a reading window closes.
        if (w == VK_ESCAPE) {
            SendMessageW(window, WM_CLOSE, 0, 0);  // the close box's way out
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        Win32SideWindows* owner = content != nullptr ? content->owner : nullptr;
        delete content;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (owner != nullptr) owner->Closed(window);
        break;
    }
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

void Win32SideWindows::Closed(HWND window) {
    for (HWND& slot : open_)
        if (slot == window) slot = nullptr;
    for (HWND other : open_)
        if (other != nullptr && IsWindow(other)) return;
    if (allClosed_) allClosed_();
}
