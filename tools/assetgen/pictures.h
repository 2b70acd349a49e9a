// SPDX-License-Identifier: MIT
// The list of every picture file the game loads, with the function that draws it.
#pragma once
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

struct PictureFile {
    QString name;  // file name without ".png"
    std::function<QImage()> make;
};

std::vector<PictureFile> AllPictures();
// One sheet showing every picture with its name, for review; not shipped with the game.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& pictures);
