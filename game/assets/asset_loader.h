// SPDX-License-Identifier: MIT
// Loads the game's pictures from the resources compiled into the program.
#pragma once
#include <QImage>
#include <QString>

#include "model/sprite_catalogue.h"

// A picture of the game by its asset name ("Map", "Background", "Life1", ...).
// A missing one comes back as a null image.
QImage LoadAssetImage(const QString& name);

// The map and the ten sprite sets, cut from their strips (images side by side).
// A set whose picture is missing or has the wrong size is filled with its key colour,
// so it draws nothing rather than garbage.
Pictures LoadPictures();

Picture ToPicture(const QImage& image);
QImage ToImage(const Picture& picture);
