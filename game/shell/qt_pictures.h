// SPDX-License-Identifier: MIT
// The core's software pictures as Qt images, for the widgets that show them.
#pragma once
#include <QImage>
#include <QString>

#include "model/picture.h"

// A compiled-in picture of the game by its asset name; a null image when there is none.
QImage LoadAssetImage(const QString& name);

QImage ToImage(const Picture& picture);
