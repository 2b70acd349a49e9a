// SPDX-License-Identifier: MIT
// Until the composer of the whole face lands: the view alone, where it lies on the face, at
// the factor. Goes when game/frontend/face_canvas.cpp comes.
#include <algorithm>

#include "frontend/face_canvas.h"
#include "frontend/view_frame.h"
#include "frontend/view_scenery.h"

// The view's own picture, the face-sized pixel buffer at the factor, the rectangles the last
// Update changed, and the factor the buffer was made at (0 before the first Update).
struct FaceCanvas::Parts {
    ViewFrame view{kViewWidth, kViewHeight};
    std::vector<std::uint32_t> pixels;
    std::vector<FaceRect> changed;
    int factor = 0;
};

// The picture source is not kept; only the view is drawn.
FaceCanvas::FaceCanvas(const PictureSource&) : parts_(std::make_unique<Parts>()) {}
FaceCanvas::~FaceCanvas() = default;

const std::vector<FaceRect>& FaceCanvas::Update(const GameWindow& game, ViewDecor& decor, FaceOverlays, int factor) {
    Parts& p = *parts_;
    // A new factor moves every pixel's place, so the whole view is copied; the first call always
    // counts as new, since factor starts at 0.
    const bool whole = factor != p.factor;
    p.factor = factor;
    const int width = kFaceSize.width * factor;
    // The buffer covers the whole face at the factor, rows kFaceSize.width*factor long, though
    // only the viewport's part is written.
    p.pixels.resize(static_cast<std::size_t>(width) * kFaceSize.height * factor);
    const MapRect view{-game.Controls().Grid.left, -game.Controls().Grid.top, kViewWidth, kViewHeight};
    // Show runs even when the whole view is copied, so the frame's picture is current before it is
    // read.
    std::vector<MapRect> parts = p.view.Show(game, decor, view);
    if (whole) parts = {MapRect{0, 0, kViewWidth, kViewHeight}};
    p.changed.clear();
    for (const MapRect& part : parts) {
        for (int y = part.top; y < part.top + part.height; ++y)
            for (int x = part.left; x < part.left + part.width; ++x) {
                const std::uint32_t pixel = p.view.Pixels()[static_cast<std::size_t>(y) * kViewWidth + x];
                // Each view pixel becomes a factor×factor block: at factor 3, view pixel (x, y)
                // fills face rows (kFaceViewport.top+y)*3 to +2 and columns
                // (kFaceViewport.left+x)*3 to +2.
                for (int dy = 0; dy < factor; ++dy)
                    std::fill_n(p.pixels.begin() + static_cast<std::ptrdiff_t>((kFaceViewport.top + y) * factor + dy) * width +
                                    (kFaceViewport.left + x) * factor,
                                factor, pixel);
            }
        // Changed rectangles are given in face pixels at the factor, offset by where the viewport
        // lies on the face.
        p.changed.push_back({(kFaceViewport.left + part.left) * factor, (kFaceViewport.top + part.top) * factor,
                             part.width * factor, part.height * factor});
    }
    return p.changed;
}

const std::uint32_t* FaceCanvas::Pixels() const { return parts_->pixels.data(); }
int FaceCanvas::Width() const { return kFaceSize.width * parts_->factor; }
int FaceCanvas::Height() const { return kFaceSize.height * parts_->factor; }
int FaceCanvas::Factor() const { return parts_->factor; }
const std::vector<FaceRect>& FaceCanvas::ChangedTiles() const { return parts_->changed; }
// No font bytes are counted.
std::size_t FaceFontBytes() { return 0; }
