// SPDX-License-Identifier: MIT
// The game window's face at a whole factor. Every item of the face (a widget, a child
// window) keeps its designed geometry and font size; the layout says where it stands and
// how large its font is k times larger. Pictures are then enlarged pixel by pixel and text
// drawn afresh at the larger size, by the window.
#pragma once
#include <vector>

struct FaceSize {
    int width = 0;
    int height = 0;
    bool operator==(const FaceSize&) const = default;
};

struct FaceRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FaceRect&) const = default;
};

// The client area the game's face was designed for (a 600 by 445 window with a menu bar).
inline constexpr FaceSize kFaceSize{594, 400};

// The largest whole factor at which `face` fits into `area` (at least 1).
int FittingFactor(FaceSize area, FaceSize face);
// The factor a window starts at: the largest that keeps it (`window` at factor 1, of which
// `face` grows) within about two thirds of the screen's height and within its width; 1 to 6.
int DefaultFactor(FaceSize screen, FaceSize window, FaceSize face);

class FaceLayout {
public:
    // Whatever the window knows an item of its face by.
    using Item = const void*;

    int Factor() const { return factor_; }
    // True when the factor changed: every item is to be laid out again.
    bool SetFactor(int factor);
    // Geometry in the parent's designed pixels.
    void Place(Item item, FaceRect designed);
    void Move(Item item, int left, int top);
    // An item at least as large as designed that grows when its content needs more room.
    void Fit(Item item, FaceRect designed);
    // The designed pixel size of the item's font (0: not sized in pixels).
    void SetFontPixels(Item item, int pixels);

    // Where the item stands at the factor now; a fitted item grows to `wanted`, the room
    // its content takes at this factor.
    FaceRect Shown(Item item, FaceSize wanted = {}) const;
    bool Knows(Item item) const { return Find(item) != nullptr; }
    bool Fits(Item item) const;
    // The item's font size at the factor now (0: not sized in pixels).
    int FontPixels(Item item) const;
    // Every item, in the order first placed (a face built parents first keeps that order).
    std::vector<Item> Items() const;

private:
    struct Entry {
        Item item;
        FaceRect rect;
        bool fits = false;
        int fontPixels = 0;
    };
    Entry& EntryOf(Item item);
    const Entry* Find(Item item) const;

    int factor_ = 1;
    std::vector<Entry> entries_;
};
