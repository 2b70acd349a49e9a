// The plate's look: the HUD's green on a dark plate with an ember rim, in the score's font.
#include "pause_plate.h"

#include <QLabel>

#include "fonts.h"

QLabel* MakePausePlate(QWidget* viewport) {
    auto* plate = new QLabel(QStringLiteral("PAUSED"), viewport);
    plate->setObjectName(QStringLiteral("PausePlate"));
    plate->setAlignment(Qt::AlignCenter);
    plate->setFont(GameFont(QStringLiteral("Impact"), 21.75, false));
    plate->setStyleSheet(QStringLiteral("color: rgb(133,203,116); background: rgb(20,16,12); border: 2px solid rgb(255,163,49);"));
    plate->setGeometry(kPausePlateRect);
    plate->hide();
    plate->raise();
    return plate;
}
