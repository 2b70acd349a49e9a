// SPDX-License-Identifier: MIT
// The PNG reader and writer (stb_image, stb_image_write), kept to one file of their own
// so that their implementation's warnings and macros stay out of the game's code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// RGB bytes of a decoded PNG, row by row; empty when the data is no PNG.
struct DecodedRgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
DecodedRgb DecodePngRgb(const unsigned char* data, std::size_t size);
bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb);
