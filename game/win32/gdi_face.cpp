// SPDX-License-Identifier: MIT
#include "gdi_face.h"

#include <cmath>

// The DIB's row length is `stride`, so only the first `width` pixels of each row are drawn. The
// destination is `width` by `height` times `factor`: a 40 by 30 picture at factor 3 covers 120 by
// 90 from (x, y).
void BlitPicture(HDC dc, const std::uint32_t* pixels, int width, int height, int stride, int x, int y, int factor) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = stride;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);  // whole pixels, never blended
    StretchDIBits(dc, x, y, width * factor, height * factor, 0, 0, width, height, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

void FillBox(HDC dc, RECT box, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

namespace {
// The families the forms name, and the free family kept in the program that stands in for
// each where the system lacks it.
struct StandIn {
    const wchar_t* family;
    const char* resource;
    const wchar_t* standIn;
};
constexpr StandIn kStandIns[] = {
    {L"Impact", "FONT_IMPACT", L"Bebas Neue Regular"},  // the name GDI reads from this file
    {L"Franklin Gothic Medium", "FONT_FRANKLIN", L"Liberation Sans Narrow"},
    {L"Lucida Sans", "FONT_LUCIDA", L"DejaVu Sans"},
};

// The callback for the enumeration below sets the caller's flag through the LPARAM. It returns 0,
// so the enumeration stops at the first match.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(const wchar_t* family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Names longer than LF_FACESIZE less one are cut short, so the copy always ends in a
    // terminator.
    lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Makes the program's own copy of a font usable by this process alone.
bool LoadKeptFont(const char* resource) {
    // The font's bytes are resources in the program itself; the font they add is private to this
    // process and stays until the process ends.
    HRSRC found = FindResourceA(nullptr, resource, MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return false;
    DWORD fonts = 0;
    // `fonts > 0` makes sure the bytes held at least one font that the system accepted.
    return AddFontMemResourceEx(bytes, SizeofResource(nullptr, found), nullptr, &fonts) != nullptr && fonts > 0;
}
}  // namespace

std::wstring ShownFamily(const std::wstring& family) {
    // Each family's answer is remembered, so the system is asked about it once and its kept font
    // is loaded at most once.
    static std::map<std::wstring, std::wstring> chosen;
    if (auto known = chosen.find(family); known != chosen.end()) return known->second;
    std::wstring shown = family;
    // A family not in the table is drawn as itself, and so is a listed one whose kept font fails
    // to load.
    for (const StandIn& s : kStandIns)
        if (family == s.family && !Installed(s.family) && LoadKeptFont(s.resource)) shown = s.standIn;
    chosen.emplace(family, shown);
    return shown;
}

// Every HFONT that Get handed out becomes invalid once the cache goes.
FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::Get(const std::wstring& family, double points, bool bold, int factor) {
    // Points become pixels at 96 dots an inch, rounded before scaling: 11 points is 14.67, so 15,
    // and 30 at factor 2.
    const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0)) * factor;
    // Two point sizes that round to the same pixels share one font.
    const auto key = std::make_tuple(family, pixels, bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    // A negative height asks for the letters' size, as a font's points mean it.
    HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                             ShownFamily(family).c_str());
    fonts_.emplace(key, font);
    return font;
}

void DrawLabel(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, UINT format) {
    // The previous font goes back into the dc afterwards, but the background mode and the text
    // colour stay as set here.
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    InflateRect(&box, -1, 0);
    // DT_NOPREFIX draws '&' as itself, and DT_VCENTER takes effect only because of DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}

// The text's width in pixels in `font` on this dc; the dc's font is restored afterwards.
int TextWidth(HDC dc, const std::wstring& text, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}
