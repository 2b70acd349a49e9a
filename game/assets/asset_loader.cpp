// SPDX-License-Identifier: MIT
// Pictures from the compiled-in resources, turned into the core's software pictures.
#include "asset_loader.h"

#include <cstdio>

QImage LoadAssetImage(const QString& name) {
    QImage image(QStringLiteral(":/assets/%1.png").arg(name));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

Picture ToPicture(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Picture picture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) picture.At(x, y) = line[x] & 0xFFFFFFu;
    }
    return picture;
}

QImage ToImage(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) line[x] = 0xFF000000u | picture.At(x, y);
    }
    return image;
}

namespace {
SpriteSet LoadSet(const SpriteSetDesign& design) {
    SpriteSet set{design.name, design.width, design.height, design.key, {}};
    const QImage strip = LoadAssetImage(QString::fromLatin1(design.name));
    const bool usable = strip.width() == design.width * design.count && strip.height() == design.height;
    if (!usable) std::fprintf(stderr, "Emberquiver: picture %s is missing or the wrong size\n", design.name);
    for (int i = 0; i < design.count; ++i) {
        Picture image = usable ? ToPicture(strip.copy(i * design.width, 0, design.width, design.height))
                               : Picture(design.width, design.height, design.key);
        set.images.emplace_back(std::move(image), design.key);
    }
    return set;
}
}  // namespace

Pictures LoadPictures() {
    Pictures pictures;
    const QImage map = LoadAssetImage(QStringLiteral("Map"));
    pictures.Map = map.size() == QSize(kMapWidth, kMapHeight) ? ToPicture(map) : Picture(kMapWidth, kMapHeight, 0x303030);
    for (const SpriteSetDesign& design : kSpriteSets) *pictures.SetByName(design.name) = LoadSet(design);
    return pictures;
}
