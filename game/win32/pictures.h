// SPDX-License-Identifier: MIT
// The game's pictures on Windows: PNG files kept in the program's resources, decoded when
// the window opens.
#pragma once
#include <string>

#include "model/picture.h"
#include "model/sprite_catalogue.h"

// A picture by its asset name ("Map", "Background", "Life1", ...); an empty picture when the
// program holds no such resource or it does not decode.
Picture LoadAssetPicture(const std::string& name);

// The map and the ten sprite sets, cut from their strips, exactly as on every other system:
// a set whose picture is missing or the wrong size is filled with its key colour.
Pictures LoadPictures();
