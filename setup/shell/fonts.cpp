// SPDX-License-Identifier: MIT
// Font substitutions for the installer's window.
#include "fonts.h"

#include <QFont>
#include <QStringList>

void InstallSetupFontSubstitutions() {
    // Liberation Sans first: DejaVu Sans runs about a fifth wider, and the bold status
    // heading would no longer fit its 217 pixels.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
}
