// SPDX-License-Identifier: MIT
// About, Story, High Score and How to Play, laid out as the Help menu has always shown them.
#include "side_windows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gdi_face.h"
#include "model/score_table.h"
#include "assets/asset_loader.h"

namespace {
constexpr wchar_t kClassName[] = L"EmberquiverSideWindow";
constexpr COLORREF kTextColour = RGB(0x85, 0xCB, 0x74);
constexpr COLORREF kNewColour = RGB(0xFF, 0xDC, 0x5A);  // the fire's yellow
constexpr wchar_t kFamily[] = L"Franklin Gothic Medium";

// One paragraph that fills the text's box under the picture.
constexpr wchar_t kStory[] =
    L"Nobody saw it being built. One morning a city stood where the fields had been: a wicked "
    L"city of brick and glass that spreads a little further over the world with every day, and "
    L"grows a new house wherever an old one falls. The old god of fire has sworn you to stop "
    L"it. With matches, lighters and fire bombs you walk its streets and set its houses, shops, "
    L"towers and churches alight, while the fire fighters run to every blaze you leave and the "
    L"police hunt you from corner to corner. Three times they may catch you; the fourth time "
    L"is the last. And however much of it you burn, the city always grows back: you may never "
    L"burn all of it, and so the fight never ends.";

// The High Score table: rank numbers, the scores right-aligned in one column, the names in
// the next, exactly as they stand in the file.
constexpr int kRankLeft = 136;
constexpr int kFirstRankTop = 56;
constexpr int kRankSpacing = 16;
constexpr int kScoreColumn = 64;
constexpr int kColumnGap = 10;
constexpr int kTableWidth = 170;
constexpr int kRankHeight = 21;
// The window clips a rank some 40 characters in; past this many nothing would show anyway.
constexpr std::size_t kShownCharacters = 256;

struct SideContent {
    Win32SideWindows* owner = nullptr;
    SideWindow kind;
    SIZE size;
    Picture picture;
    POINT pictureAt;
    std::vector<std::wstring> ranks;  // the High Score window's captions
    std::wstring failedSave;
    int newRank = 0;  // the High Score rank the game just finished took, 0 for none
    FontCache fonts;
};

void PaintContent(HDC dc, SideContent& s) {
    FillBox(dc, {0, 0, s.size.cx, s.size.cy}, RGB(0, 0, 0));
    BlitPicture(dc, s.picture, s.pictureAt.x, s.pictureAt.y, 1);
    HFONT small = s.fonts.Get(kFamily, 9.75, true, 1);
    const auto line = [&](const wchar_t* text, int top) {
        DrawLabel(dc, text, {0, top, s.size.cx, top + 16}, small, kTextColour, DT_CENTER);
    };
    switch (s.kind) {
    case SideWindow::About:
        line(L"Emberquiver v4.2", 152);
        line(L"For Windows 98 - XP", 168);
        line(L"Made by the Emberquiver developers", 192);
        line(L"Written in 2026", 208);
        break;
    case SideWindow::Story: {
        HGDIOBJ old = SelectObject(dc, small);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kTextColour);
        RECT box{9, 209, 8 + 483 - 1, 208 + 172 - 1};
        RECT measured = box;
        DrawTextW(dc, kStory, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        // The paragraph stands in the middle of its box.
        const int shift = std::max<LONG>(0, ((box.bottom - box.top) - (measured.bottom - measured.top)) / 2);
        box.top += shift;
        DrawTextW(dc, kStory, -1, &box, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        SelectObject(dc, old);
        break;
    }
    case SideWindow::HighScores: {
        DrawLabel(dc, L"HIGH SCORE", {0, 8, s.size.cx, 44}, s.fonts.Get(kFamily, 20.25, true, 1), kTextColour, DT_CENTER);
        HFONT font = s.fonts.Get(kFamily, 12, true, 1);
        for (std::size_t i = 0; i < s.ranks.size(); ++i) {
            const int top = kFirstRankTop + kRankSpacing * static_cast<int>(i);
            // The new rank in the fire's yellow, with a marker left of its number.
            const bool isNew = static_cast<int>(i) + 1 == s.newRank;
            const COLORREF colour = isNew ? kNewColour : kTextColour;
            if (isNew) {
                HFONT impact = s.fonts.Get(L"Impact", 9.75, false, 1);
                const int width = TextWidth(dc, L"NEW", impact) + 4;
                const RECT marker{kRankLeft - 44 - width - 2, top + 3, kRankLeft - 46, top + kRankHeight - 3};
                FillBox(dc, marker, RGB(142, 28, 12));
                DrawLabel(dc, L"NEW", marker, impact, kNewColour, DT_CENTER);
            }
            DrawLabel(dc, std::to_wstring(i + 1) + L".", {kRankLeft - 44, top, kRankLeft - 8, top + kRankHeight}, font,
                      colour, DT_RIGHT);
            const std::wstring& caption = s.ranks[i];
            const auto blank = caption.find(L' ');
            const std::wstring score = blank == std::wstring::npos ? caption : caption.substr(0, blank);
            const std::wstring name = blank == std::wstring::npos ? L"" : caption.substr(blank + 1);
            if (TextWidth(dc, score, font) <= kScoreColumn) {
                DrawLabel(dc, score, {kRankLeft, top, kRankLeft + kScoreColumn + 1, top + kRankHeight}, font, colour, DT_RIGHT);
                DrawLabel(dc, name, {kRankLeft + kScoreColumn + kColumnGap, top, s.size.cx + 400, top + kRankHeight}, font,
                          colour, DT_LEFT);
            } else {
                // A score too wide for its column is shown whole, followed by the name.
                DrawLabel(dc, caption, {kRankLeft, top, s.size.cx + 400, top + kRankHeight}, font, colour, DT_LEFT);
            }
        }
        if (!s.failedSave.empty()) {
            // In the margin right of the table, on two lines, so that it covers no rank.
            RECT notice{kRankLeft + kTableWidth + 6, 100, s.size.cx - 6, 140};
            FillBox(dc, notice, RGB(0x1A, 0x14, 0x18));
            FillBox(dc, {notice.left + 1, notice.top + 1, notice.right - 1, notice.bottom - 2}, RGB(0xB8, 0x22, 0x2A));
            HGDIOBJ old = SelectObject(dc, s.fonts.Get(L"Impact", 11.25, false, 1));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(0xF8, 0xF4, 0xE8));
            RECT text = notice;
            DrawTextW(dc, L"SCORE NOT SAVED", -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
        }
        break;
    }
    case SideWindow::HowToPlay: break;
    }
}

std::wstring ShownCaption(const std::string& caption) {
    std::wstring text = Widen(caption.substr(0, 4 * kShownCharacters));  // UTF-8: 4 bytes a character at most
    if (text.size() <= kShownCharacters) return text;
    std::size_t cut = kShownCharacters;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] < 0xDC00) --cut;  // never half a character
    return text.substr(0, cut);
}

std::unique_ptr<SideContent> Make(SideWindow kind, ScoreBook& scores, std::optional<int> newRank) {
    auto s = std::make_unique<SideContent>();
    s->kind = kind;
    switch (kind) {
    case SideWindow::About:
        s->size = {348, 237};
        s->picture = LoadAssetPicture("About").value_or(Picture());
        s->pictureAt = {(348 - 250) / 2, 8};  // centred over the text
        break;
    case SideWindow::Story:
        s->size = {501, 382};
        s->picture = LoadAssetPicture("Story").value_or(Picture());
        s->pictureAt = {136, 0};
        break;
    case SideWindow::HighScores: {
        s->size = {388, 233};
        s->picture = LoadAssetPicture("HighScores").value_or(Picture());
        s->pictureAt = {0, 0};
        for (const std::string& caption : RankCaptions(ParseScoreTable(scores.Table().text)))
            s->ranks.push_back(ShownCaption(caption));
        s->failedSave = Widen(scores.LastFailure());
        if (newRank && *newRank >= 1 && *newRank <= 10) s->newRank = *newRank;
        break;
    }
    case SideWindow::HowToPlay:
        s->size = {512, 361};
        s->picture = LoadAssetPicture("HowToPlay").value_or(Picture());
        s->pictureAt = {0, 0};
        break;
    }
    return s;
}

const wchar_t* Caption(SideWindow kind) {
    switch (kind) {
    case SideWindow::About: return L"Emberquiver v4.2 - About";
    case SideWindow::Story: return L"Emberquiver v4.2 - Story";
    case SideWindow::HighScores: return L"Emberquiver v4.2 - High Score";
    case SideWindow::HowToPlay: return L"Emberquiver v4.2 - Help";
    }
    return L"Emberquiver v4.2";
}
}  // namespace

Win32SideWindows::Win32SideWindows(HINSTANCE instance, ScoreBook& scores) : instance_(instance), scores_(scores) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = &Win32SideWindows::Procedure;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    kind.lpszClassName = kClassName;
    RegisterClassExW(&kind);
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
    std::unique_ptr<SideContent> content =
        Make(kind, scores_, kind == SideWindow::HighScores && newRank_ ? newRank_() : std::nullopt);
    content->owner = this;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // A tool window keeps How to Play out of the taskbar.
    const DWORD extended = kind == SideWindow::HowToPlay ? WS_EX_TOOLWINDOW : 0;
    RECT r{0, 0, content->size.cx, content->size.cy};
    AdjustWindowRectEx(&r, style, FALSE, extended);
    const int width = r.right - r.left, height = r.bottom - r.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    slot = CreateWindowExW(extended, kClassName, Caption(kind), style, work.left + (work.right - work.left - width) / 2,
                           work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr, instance_,
                           content.get());
    if (slot == nullptr) return;
    content.release();  // the window owns it now
    ShowWindow(slot, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32SideWindows::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    auto* content = reinterpret_cast<SideContent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
