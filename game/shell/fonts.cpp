// SPDX-License-Identifier: MIT
// Font substitutes: a missing family would draw empty boxes without any warning.
#include "fonts.h"

#include <cmath>

void InstallFontSubstitutes() {
    QFont::insertSubstitution("Impact", "Bebas Neue");
    QFont::insertSubstitution("Franklin Gothic Medium", "Liberation Sans Narrow");
    // Arial's widths, close to Tahoma's: the wider DejaVu Sans clips "FPS: 100" in its box.
    QFont::insertSubstitution("Tahoma", "Liberation Sans");
    QFont::insertSubstitution("Lucida Sans", "DejaVu Sans");
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
}

QFont GameFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}
