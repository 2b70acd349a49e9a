// SPDX-License-Identifier: MIT
// The icon that desktops show in their menus and docks, at the hicolor theme's sizes.
#pragma once
#include <QImage>
#include <QString>
#include <vector>

// The application id that names the icon, the desktop entry and the AppStream file.
inline constexpr const char* kDesktopId = "io.github.emberquiver.Emberquiver";

struct DesktopIconSize {
    int size;    // the theme's size, in pixels
    int drawn;   // the size the pixel art is drawn at
    int factor;  // whole-number scale from `drawn` to `size`
};

// 16, 32, 48, 64, 128 and 256, each a drawing scaled by a whole factor.
std::vector<DesktopIconSize> DesktopIconSizes();
// The drawing at 16, 24 or 32 pixels, with a transparent surround.
QImage DrawDesktopIcon(int drawn);
// Writes <folder>/<N>x<N>/apps/<id>.png for every size; false when one failed.
bool WriteDesktopIcons(const QString& folder);
