// SPDX-License-Identifier: MIT
// The resource of each picture is named PNG_<asset>. stb_image decodes the files to the
// same pixels as every other PNG reader of the game (all the pictures are plain 8-bit RGB).
#include "pictures.h"

#include <windows.h>

#include <cstdio>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

Picture LoadAssetPicture(const std::string& name) {
    const std::string resource = "PNG_" + name;
    // A null module means the running program's own resources. Type 10 is the numbered RCDATA
    // resource type.
    HRSRC found = FindResourceA(nullptr, resource.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(nullptr, found);
    if (bytes == nullptr || size == 0) return {};
    int width = 0, height = 0, channels = 0;
    // The final 3 asks stb_image for three bytes a pixel whatever the file holds, so the buffer is
    // width × height × 3 bytes. `channels` only reports the file's own count.
    stbi_uc* rgb = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width, &height,
                                         &channels, 3);
    if (rgb == nullptr) return {};
    Picture picture(width, height);
    // Each RGB triple is packed as 0xRRGGBB. For example, bytes 0x12, 0x34, 0x56 give 0x123456.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    stbi_image_free(rgb);
    return picture;
}

namespace {
// Copies the column range [left, left + width) over the strip's full height. The caller keeps that
// range inside the strip.
Picture Cut(const Picture& strip, int left, int width) {
    Picture part(width, strip.height);
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < width; ++x) part.At(x, y) = strip.At(left + x, y);
    return part;
}

SpriteSet LoadSet(const SpriteSetDesign& design) {
    SpriteSet set{design.name, design.width, design.height, design.key, {}};
    const Picture strip = LoadAssetPicture(design.name);
    // A strip holds its images side by side. For example, a count of 4 with a width of 32 needs a
    // picture 128 wide and exactly `height` tall.
    const bool usable = strip.width == design.width * design.count && strip.height == design.height;
    if (!usable) std::fprintf(stderr, "Emberquiver: picture %s is missing or the wrong size\n", design.name);
    for (int i = 0; i < design.count; ++i) {
        // An unusable strip still yields `count` images, each filled with the key colour, so the
        // set's size never depends on the file.
        Picture image = usable ? Cut(strip, i * design.width, design.width) : Picture(design.width, design.height, design.key);
        set.images.emplace_back(std::move(image), design.key);
    }
    return set;
}
}  // namespace

Pictures LoadPictures() {
    Pictures pictures;
    Picture map = LoadAssetPicture("Map");
    pictures.Map = map.width == kMapWidth && map.height == kMapHeight ? std::move(map)
                                                                      : Picture(kMapWidth, kMapHeight, 0x303030);
    // Each set is written into the slot of its own name in `pictures`.
    for (const SpriteSetDesign& design : kSpriteSets) *pictures.SetByName(design.name) = LoadSet(design);
    return pictures;
}
