// SPDX-License-Identifier: MIT
#include "qt_pictures.h"

#include "assets/asset_loader.h"

QImage LoadAssetImage(const QString& name) {
    const std::optional<Picture> picture = LoadAssetPicture(name.toStdString());
    return picture ? ToImage(*picture) : QImage();
}

QImage ToImage(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) line[x] = 0xFF000000u | picture.At(x, y);
    }
    return image;
}
