// SPDX-License-Identifier: MIT
// What the game window's face shows, read from its pixels as a player sees them: the face
// is one picture, so its parts are looked for where the front end draws them.
#pragma once
#include <QImage>
#include <QWidget>

#include "frontend/face_canvas.h"
#include "frontend/face_hints.h"
#include "rules/game_window.h"

namespace face_probe {

// The face as the window paints it (any factor).
inline QImage Shown(const QWidget* window) {
    const auto* face = window->findChild<QWidget*>(QStringLiteral("Face"));
    return face == nullptr ? QImage() : const_cast<QWidget*>(face)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int FactorOf(const QImage& face) { return std::max(1, face.width() / kFaceSize.width); }

// A designed box of the face at the picture's factor.
inline QRect Scaled(const QImage& face, FaceRect r) {
    const int k = FactorOf(face);
    return {r.left * k, r.top * k, r.width * k, r.height * k};
}

// The pause plate where the front end puts it: its ember rim around a dark plate.
inline bool ShowsPausePlate(const QWidget* window, const GameWindow& game) {
    const QImage face = Shown(window);
    const FaceRect at = PausePlateRect(game);
    const QRect plate = Scaled(face, {kFaceViewport.left + at.left, kFaceViewport.top + at.top, at.width, at.height});
    const auto is = [&](QPoint p, QRgb colour) { return (face.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF); };
    const int rim = FactorOf(face);
    return is(plate.topLeft(), 0xFFA331) && is(plate.bottomRight(), 0xFFA331) &&
           is(plate.topLeft() + QPoint(3 * rim, 3 * rim), 0x14100C) && is(plate.bottomRight() - QPoint(3 * rim, 3 * rim), 0x14100C);
}

// The finish screen's banner: its red across the notice's box.
inline bool ShowsSaveNotice(const QWidget* window) {
    const QImage face = Shown(window);
    const QRect notice = Scaled(face, {kFaceViewport.left + kSaveNoticeBox.left, kFaceViewport.top + kSaveNoticeBox.top,
                                       kSaveNoticeBox.width, kSaveNoticeBox.height});
    int red = 0;
    for (int x = notice.left(); x <= notice.right(); ++x) red += (face.pixel(x, notice.top() + FactorOf(face)) & 0xFFFFFF) == 0xB8222A;  // the row under the rim
    return red > notice.width() / 2;
}

// True when the designed box of the face shows exactly the picture (a HUD picture).
inline bool ShowsPicture(const QWidget* window, FaceRect box, const QImage& picture) {
    const QImage face = Shown(window);
    const int k = FactorOf(face);
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    const int top = box.top + (box.height - p.height()) / 2;
    for (int y = 0; y < std::min(p.height(), box.height); ++y)
        for (int x = 0; x < std::min(p.width(), box.width); ++x)
            if ((face.pixel((box.left + x) * k, (top + y) * k) & 0xFFFFFF) != (p.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

}  // namespace face_probe
