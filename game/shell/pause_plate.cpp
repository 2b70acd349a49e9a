// SPDX-License-Identifier: MIT
// The plate's look: the HUD's green on a dark plate with an ember rim, in the score's font.
// The rim is drawn here rather than by a style sheet so that it grows with the face.
#include "pause_plate.h"

#include <QLabel>
#include <QPainter>

#include "fonts.h"
#include "frontend/face_hints.h"

namespace {
class PausePlate : public QLabel {
public:
    explicit PausePlate(QWidget* parent) : QLabel(QStringLiteral("PAUSED"), parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            const int rim = std::max(1, height() / 20);  // 2 pixels at the designed size
            painter.fillRect(rect(), QColor(255, 163, 49));
            painter.fillRect(rect().adjusted(rim, rim, -rim, -rim), QColor(20, 16, 12));
        }
        QLabel::paintEvent(event);
    }
};
}  // namespace

QLabel* MakePausePlate(QWidget* viewport) {
    auto* plate = new PausePlate(viewport);
    plate->setObjectName(QStringLiteral("PausePlate"));
    plate->setAlignment(Qt::AlignCenter);
    plate->setFont(GameFont(QStringLiteral("Impact"), 21.75, false));
    QPalette colours = plate->palette();
    colours.setColor(QPalette::WindowText, QColor(133, 203, 116));
    plate->setPalette(colours);
    const FaceRect& middle = kPausePlateMiddle;
    plate->setGeometry(middle.left, middle.top, middle.width, middle.height);
    plate->hide();
    return plate;
}
