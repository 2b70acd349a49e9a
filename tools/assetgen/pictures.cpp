// SPDX-License-Identifier: MIT
// The catalogue of picture files: names, and the strips that join the sprite sets.
#include "pictures.h"

#include <algorithm>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "scene.h"

namespace {
// Building is deferred: the returned function calls make with 1 to count (counting from 1, not 0)
// only when the picture is asked for, then joins the frames with Strip.
template <typename F>
std::function<QImage()> StripOf(int count, F make) {
    return [count, make] {
        std::vector<QImage> images;
        for (int i = 1; i <= count; ++i) images.push_back(make(i));
        return Strip(images);
    };
}
}  // namespace

std::vector<PictureFile> AllPictures() {
    // Each entry pairs a file name without ".png" with the function that draws it. This order is
    // both the order files are written in and the order of the contact sheet.
    return {
        {"Map", MakeMap},
        {"Buildings", StripOf(8, MakeBuilding)},
        {"Fire", StripOf(4, MakeFire)},
        {"Player", StripOf(8, MakePlayer)},
        {"Enemy",
         [] {
             // The order inside a Strip fixes each frame's position in the file: police first,
             // then fire fighter.
             return Strip({MakePolice(), MakeFighter()});
         }},
        {"PowerUps",
         [] {
             return Strip({MakeLighterRefill(), MakeBombPowerUp()});
         }},
        {"Caught", MakeCaught},
        {"StartingScreen",
         [] {
             return Strip({MakeTitleScreen(), MakeLetterGrid(), MakeFinishScreen()});
         }},
        {"Arrow", MakeArrow},
        {"Selecter", MakeSelecter},
        {"Done", MakeDone},
        {"Background", MakeBackground},
        {"ScorePlate", MakeScorePlate},
        {"AmmoPlate", MakeAmmoPlate},
        {"FPSPlate", MakeFpsPlate},
        {"Loading", MakeLoading},
        {"Infin", MakeInfin},
        {"Match", MakeMatchIcon},
        {"Lighter", MakeLighterIcon},
        {"Bomb", MakeBombIcon},
        {"Life1", [] { return MakeLife(1); }},
        {"Life2", [] { return MakeLife(2); }},
        {"Life3", [] { return MakeLife(3); }},
        {"About", MakeAbout},
        {"Story", MakeStory},
        {"HighScores", MakeHighScores},
        {"HowToPlay", MakeHowToPlay},
        {"Icon", MakeIcon},
        {"Setup", MakeSetup},
        {"SetupIcon", MakeSetupIcon},
    };
}

// Works in two passes: it places every picture first, because the sheet's height is known only
// once packing is done, and then draws.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& pictures) {
    // Shelf packing in the catalogue's order; small pictures are shown at twice their size.
    const int width = 1400;
    std::vector<QRect> places;
    int x = 8, y = 8, shelf = 0;
    for (const auto& [name, image] : pictures) {
        // For example, a 100 by 60 picture is doubled into a box 200 wide and 136 high, counting
        // 16 rows for its label.
        const int scale = image.width() < 120 && image.height() < 120 ? 2 : 1;
        // Width is at least 80 so that the label has room even beside a narrow picture.
        const int w = std::max(image.width() * scale, 80), h = image.height() * scale + 16;
        // When a box would cross the right margin, it starts a new shelf at x 8, below the tallest
        // box so far plus a 10-pixel gap.
        if (x + w > width - 8) x = 8, y += shelf + 10, shelf = 0;
        places.emplace_back(x, y, w, h);
        x += w + 10;
        shelf = std::max(shelf, h);
    }
    Canvas sheet(width, y + shelf + 8, 0x2A2A2A);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& image = pictures[i].second;
        const QRect& r = places[i];
        // This must apply the same scale rule as the packing pass, or the pictures would not fit
        // the places that pass reserved.
        const int scale = image.width() < 120 && image.height() < 120 ? 2 : 1;
        sheet.Text(pictures[i].first, LabelFont(11), 0xFFFFFF, QRect(r.x(), r.y(), r.width(), 14), Qt::AlignLeft, true);
        // scaled uses Qt's default fast transformation, so doubled pixels stay sharp blocks.
        sheet.Blit(image.scaled(image.width() * scale, image.height() * scale), r.x(), r.y() + 16);
    }
    return sheet.Image();
}
