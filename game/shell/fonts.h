// SPDX-License-Identifier: MIT
// The fonts the game's windows ask for by name, mapped to free fonts that the setup
// commands install, and point sizes turned into pixels as the game was laid out (96 dpi).
#pragma once
#include <QFont>
#include <QString>

void InstallFontSubstitutes();
QFont GameFont(const QString& family, double points, bool bold);
