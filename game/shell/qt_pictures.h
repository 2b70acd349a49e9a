// SPDX-License-Identifier: MIT
// The core's software pictures as Qt images, for the widgets that show them.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <future>

#include "model/picture.h"
#include "model/sprite_catalogue.h"

// A compiled-in picture of the game by its asset name; a null image when there is none.
// A picture prepared ahead is handed out from there, once; any other is decoded now.
QImage LoadAssetImage(const QString& name);

// Decodes the core's pictures and then the named window pictures on a thread of its own,
// while the window system starts: the core's come through the future, the window's are
// handed out by LoadAssetImage. Replaces window pictures an earlier call left untaken.
std::future<Pictures> DecodePicturesAhead(const QStringList& windowPictures);

// The names prepared ahead that nobody has taken yet (waits for the decoding to end).
QStringList UntakenAssetImages();

QImage ToImage(const Picture& picture);
