// SPDX-License-Identifier: MIT
// The game window's whole face as one picture, drawn here once for every window: the
// background, the HUD's pictures and plates, the controls' texts, the view with its scenery
// and feedback, the weapon counts, the pause plate, the save notice and the loading screen,
// at a whole factor. Pictures are enlarged pixel by pixel; texts are drawn afresh at the
// factor's size from the fonts the game carries, so every window shows the same pixels.
// A window copies to the screen only the tiles that changed; the native menu bar and side
// windows stay the window's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/face_layout.h"
#include "model/picture.h"

// Only named here, so that a window reading this header reads nothing of the rules.
class GameWindow;
class ViewDecor;

// What lies over the game's own controls, which the window knows and the game does not.
struct FaceOverlays {
    bool paused = false;      // the pause plate over the view (FrontEnd::Paused)
    bool saveFailed = false;  // SCORE NOT SAVED on the finish screen (SaveNotice::Update)
    bool operator==(const FaceOverlays&) const = default;
};

// Where the view lies on the face, in its designed pixels.
inline constexpr FaceRect kFaceViewport{210, 95, 170, 209};
// The finish screen's save notice, in the viewport's designed pixels.
inline constexpr FaceRect kSaveNoticeBox{10, 104, 150, 22};
// The side of a tile at factor 1; a tile is this times the factor at any factor.
inline constexpr int kFaceTile = 16;

class FaceCanvas {
public:
    // The game's pictures by asset name (LoadAssetPicture); a missing one draws nothing.
    using PictureSource = std::function<std::optional<Picture>(std::string_view name)>;
    explicit FaceCanvas(const PictureSource& pictures);
    ~FaceCanvas();
    FaceCanvas(const FaceCanvas&) = delete;
    FaceCanvas& operator=(const FaceCanvas&) = delete;

    // Brings the picture up to the game after its events, with `decor` observed after the
    // last of them, at `factor` (1 or more): returns the tiles whose pixels differ from the
    // last update, in rows, in the picture's pixels (a tile at an edge may be cut by it).
    // The first update and a change of factor give every tile; a still frame gives none.
    const std::vector<FaceRect>& Update(const GameWindow& game, ViewDecor& decor, FaceOverlays overlays, int factor);

    // The picture: Width() by Height() pixels, 0x00RRGGBB, Width() to a row (a 32-bit
    // top-down DIB and Qt's RGB32 read it as it is; a canvas's RGBA wants R and B swapped).
    const std::uint32_t* Pixels() const;
    int Width() const;   // kFaceSize.width * Factor()
    int Height() const;  // kFaceSize.height * Factor()
    int Factor() const;
    // The tiles the last Update changed (the same list it returned).
    const std::vector<FaceRect>& ChangedTiles() const;
    // Where texts are drawn now, in the picture's pixels: everything else is pictures
    // enlarged pixel by pixel.
    std::vector<FaceRect> TextAreas() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The size in bytes of the font files the face carries (for the size of a download).
std::size_t FaceFontBytes();
