// SPDX-License-Identifier: MIT
// Drawing with GDI at a whole factor: pictures enlarged pixel by pixel (StretchDIBits, no
// smoothing), text drawn afresh at the larger size in the fonts the forms name.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "model/picture.h"
#include "wide_text.h"  // the forms' texts are UTF-8

// Pixels 0x00RRGGBB, as a 32-bit DIB reads them.
void BlitPicture(HDC dc, const std::uint32_t* pixels, int width, int height, int stride, int x, int y, int factor);
inline void BlitPicture(HDC dc, const Picture& picture, int x, int y, int factor) {
    if (picture.width > 0) BlitPicture(dc, picture.pixels.data(), picture.width, picture.height, picture.width, x, y, factor);
}
void FillBox(HDC dc, RECT box, COLORREF colour);

// The family drawn for one the forms name: itself where the system has it, else the free
// family the program keeps for it (Bebas Neue for Impact, Liberation Sans Narrow for
// Franklin Gothic Medium, DejaVu Sans for Lucida Sans, as the Linux game substitutes them).
std::wstring ShownFamily(const std::wstring& family);

// Fonts by family, size in points at 96 dots an inch, weight and factor; made once each.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();
    HFONT Get(const std::wstring& family, double points, bool bold, int factor);

private:
    std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts_;
};

// Text in a box, as a label shows it: one line, a pixel of margin, transparent behind.
// `format` takes DT_LEFT, DT_CENTER or DT_RIGHT; the text is centred top to bottom.
void DrawLabel(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, UINT format);
int TextWidth(HDC dc, const std::wstring& text, HFONT font);
