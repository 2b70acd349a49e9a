// SPDX-License-Identifier: MIT
// Only PNG is compiled in: the game's pictures are PNG files and nothing else is read.
#include "png_codec.h"

#include <climits>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO  // pictures come from memory; the writer opens its own file
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
// A path names the file in UTF-8 on Windows too, as everywhere else in the game.
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

DecodedRgb DecodePngRgb(const unsigned char* data, std::size_t size) {
    DecodedRgb decoded;
    if (size > static_cast<std::size_t>(INT_MAX)) return decoded;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &decoded.width, &decoded.height, &channels, 3);
    if (pixels == nullptr) return {};
    decoded.rgb.assign(pixels, pixels + static_cast<std::size_t>(decoded.width) * decoded.height * 3);
    stbi_image_free(pixels);
    return decoded;
}

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    return stbi_write_png(path.c_str(), width, height, 3, rgb, width * 3) != 0;
}
