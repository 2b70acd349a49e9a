// SPDX-License-Identifier: MIT
// Whole-factor layout of the game window's face.
#include "face_layout.h"

#include <algorithm>

namespace {
// DefaultFactor never starts a window above this factor, however large the screen.
constexpr int kMaxStartFactor = 6;
}  // namespace

int FittingFactor(FaceSize area, FaceSize face) {
    // An empty face would divide by zero, so it counts as fitting at 1.
    if (face.width <= 0 || face.height <= 0) return 1;
    // The smaller of the two whole quotients wins: 1200 by 900 over 594 by 400 gives min(2, 2) =
    // 2, and an area smaller than the face gives 0, raised to 1.
    return std::max(1, std::min(area.width / face.width, area.height / face.height));
}

int DefaultFactor(FaceSize screen, FaceSize window, FaceSize face) {
    int factor = 1;
    // Only the face grows with the factor, while the window's frame and menu bar stay as they are
    // at factor 1.
    const auto size = [&](int k) {
        return FaceSize{window.width + face.width * (k - 1), window.height + face.height * (k - 1)};
    };
    // On a 2560 by 1440 screen with a 600 by 445 window, factor 2 is 1194 by 845 and passes, since
    // 845·3 ≤ 1440·2; factor 3 is 1245 high and fails, so the window starts at 2.
    while (factor < kMaxStartFactor && size(factor + 1).height * 3 <= screen.height * 2 &&
           size(factor + 1).width <= screen.width)
        ++factor;
    return factor;
}

FaceLayout::Entry& FaceLayout::EntryOf(Item item) {
    for (Entry& entry : entries_)
        if (entry.item == item) return entry;
    // An unknown item gets a zeroed entry here, so Move on an item never placed starts from a zero
    // size.
    entries_.push_back({item, {}, false, 0});
    return entries_.back();
}

const FaceLayout::Entry* FaceLayout::Find(Item item) const {
    for (const Entry& entry : entries_)
        if (entry.item == item) return &entry;
    return nullptr;
}

bool FaceLayout::SetFactor(int factor) {
    if (factor == factor_) return false;
    factor_ = factor;
    return true;
}

void FaceLayout::Place(Item item, FaceRect designed) { EntryOf(item).rect = designed; }

void FaceLayout::Move(Item item, int left, int top) {
    Entry& entry = EntryOf(item);
    entry.rect.left = left;
    entry.rect.top = top;
}

void FaceLayout::Fit(Item item, FaceRect designed) {
    Entry& entry = EntryOf(item);
    entry.rect = designed;
    entry.fits = true;
}

void FaceLayout::SetFontPixels(Item item, int pixels) { EntryOf(item).fontPixels = pixels; }

FaceRect FaceLayout::Shown(Item item, FaceSize wanted) const {
    const Entry* entry = Find(item);
    if (entry == nullptr) return {};
    const FaceRect& r = entry->rect;
    // A fitted item grows to `wanted` but never shrinks: {10, 20, 50, 12} at factor 2 is {20, 40,
    // 100, 24}, and wanting 120 by 20 makes it 120 by 24.
    FaceRect shown{r.left * factor_, r.top * factor_, r.width * factor_, r.height * factor_};
    if (entry->fits) {
        shown.width = std::max(shown.width, wanted.width);
        shown.height = std::max(shown.height, wanted.height);
    }
    return shown;
}

bool FaceLayout::Fits(Item item) const {
    const Entry* entry = Find(item);
    return entry != nullptr && entry->fits;
}

int FaceLayout::FontPixels(Item item) const {
    const Entry* entry = Find(item);
    // A designed 11-pixel font is 33 pixels at factor 3.
    return entry != nullptr ? entry->fontPixels * factor_ : 0;
}

std::vector<FaceLayout::Item> FaceLayout::Items() const {
    std::vector<Item> items;
    for (const Entry& entry : entries_) items.push_back(entry.item);
    return items;
}
