// SPDX-License-Identifier: MIT
// Loads the game's pictures from the PNG files compiled into the program.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "model/sprite_catalogue.h"

// A picture of the game by its asset name ("Map", "Background", "Life1", ...); nothing
// when there is no such picture or its file does not decode.
std::optional<Picture> LoadAssetPicture(std::string_view name);

// The map and the ten sprite sets, cut from their strips (images side by side).
// A set whose picture is missing or has the wrong size is filled with its key colour,
// so it draws nothing rather than garbage.
Pictures LoadPictures();

// The part of `picture` at (left, top) of the given size; it must lie inside the picture.
Picture CropPicture(const Picture& picture, int left, int top, int width, int height);

// Decodes a PNG file held in memory into 0xRRGGBB pixels; nothing when it is not one.
std::optional<Picture> DecodePng(const unsigned char* data, std::size_t size);

// Writes the picture as an RGB PNG file (a UTF-8 path on every system); false when the
// file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);
