// SPDX-License-Identifier: MIT
// Pictures from the compiled-in PNG files, turned into the core's software pictures.
#include "asset_loader.h"

#include <algorithm>
#include <cstdio>

#include "embedded_files.h"
#include "png_codec.h"

// Searches the compiled-in table in order for an exact name match, so the first entry with that
// name is the one used; an unknown name and a file that fails to decode both give nothing.
std::optional<Picture> LoadAssetPicture(std::string_view name) {
    const EmbeddedFile* end = kEmbeddedFiles + kEmbeddedFileCount;
    const EmbeddedFile* file =
        std::find_if(kEmbeddedFiles, end, [&](const EmbeddedFile& f) { return name == f.name; });
    if (file == end) return std::nullopt;
    return DecodePng(file->data, file->size);
}

Picture CropPicture(const Picture& picture, int left, int top, int width, int height) {
    Picture part(width, height);
    // Each of the height rows copies width pixels, starting at column left of the source row top +
    // y.
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.Row(top + y) + left, width, part.Row(y));
    return part;
}

namespace {
SpriteSet LoadSet(const SpriteSetDesign& design) {
    SpriteSet set{design.name, design.width, design.height, design.key, {}};
    const std::optional<Picture> strip = LoadAssetPicture(design.name);
    // The strip must be exactly count images side by side; for example, 4 images of 32 by 32 need
    // a 128 by 32 strip, and any other size falls back.
    const bool usable = strip && strip->width == design.width * design.count && strip->height == design.height;
    if (!usable) std::fprintf(stderr, "Emberquiver: picture %s is missing or the wrong size\n", design.name);
    // Even when the strip is unusable, count images are still added, so every image number of the
    // set stays valid.
    for (int i = 0; i < design.count; ++i) {
        // Image i starts at column i times width; with width 32, image 2 covers columns 64 to 95.
        Picture image = usable ? CropPicture(*strip, i * design.width, 0, design.width, design.height)
                               : Picture(design.width, design.height, design.key);
        set.images.emplace_back(std::move(image), design.key);
    }
    return set;
}
}  // namespace

Pictures LoadPictures() {
    Pictures pictures;
    std::optional<Picture> map = LoadAssetPicture("Map");
    // A missing map, or one of the wrong size, becomes a single-colour picture of the map's size.
    pictures.Map = map && map->width == kMapWidth && map->height == kMapHeight ? std::move(*map)
                                                                              : Picture(kMapWidth, kMapHeight, 0x303030);
    for (const SpriteSetDesign& design : kSpriteSets) *pictures.SetByName(design.name) = LoadSet(design);
    return pictures;
}

std::optional<Picture> DecodePng(const unsigned char* data, std::size_t size) {
    const DecodedRgb decoded = DecodePngRgb(data, size);
    // An empty rgb is how the decoder reports failure.
    if (decoded.rgb.empty()) return std::nullopt;
    Picture picture(decoded.width, decoded.height);
    const std::uint8_t* p = decoded.rgb.data();
    for (std::uint32_t& pixel : picture.pixels) {
        // Three bytes R, G, B become 0xRRGGBB; for example, 0x12, 0x34, 0x56 give 0x123456.
        pixel = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        p += 3;
    }
    return picture;
}

bool WritePng(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const std::uint32_t pixel : picture.pixels) {
        // This is the inverse of DecodePng: the top byte of each pixel is dropped.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return WritePngRgb(path, picture.width, picture.height, rgb.data());
}
