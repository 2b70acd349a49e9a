// SPDX-License-Identifier: MIT
// Measures a label as the player sees it: the window drawn with the label and without it.
// What differs is the label's ink; its distance to the label's edges is the room to spare
// (clipped text touches an edge). The contrast is the WCAG ratio between the text colour
// and what lies under and around the letters, two pixels out (or the control's own backdrop).
#pragma once
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace legibility {

inline double Luminance(QColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measure {
    QRect box, ink;            // in the window's pixels
    int letters = 0;           // pixels of the text colour that the label drew
    int spare = 0;             // the least room between its ink and an edge of its box
    double contrast = 0;       // the least contrast of the text against what lies near it
};

// `backdrop`: the colour a control draws under its own letters (a label's outline, a
// button's face), which they then stand on; otherwise what the window shows there.
inline Measure MeasureLabel(QWidget* window, QWidget* label, std::optional<QColor> backdrop = std::nullopt) {
    window->ensurePolished();
    label->ensurePolished();
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->hide();
    const QImage hidden = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->show();
    const QRect box = QRect(label->mapTo(window, QPoint(0, 0)), label->size()).intersected(shown.rect());
    const QColor text = label->palette().color(label->foregroundRole());
    auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) <= 16 && std::abs(qGreen(a) - b.green()) <= 16 &&
               std::abs(qBlue(a) - b.blue()) <= 16;
    };
    Measure m;
    QRect ink, letterBox;
    m.contrast = 1e9;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (shown.pixel(x, y) == hidden.pixel(x, y)) continue;
            ink = ink.united(QRect(x, y, 1, 1));
            if (!near(shown.pixel(x, y), text)) continue;
            ++m.letters;
            letterBox = letterBox.united(QRect(x, y, 1, 1));
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    if (!shown.rect().contains(p)) continue;
                    const QColor under = backdrop ? *backdrop : QColor(hidden.pixel(p));
                    m.contrast = std::min(m.contrast, Contrast(text, under));
                }
        }
    // A control that draws its own backdrop hides it along with its letters: its ink is
    // then the letters alone.
    if (backdrop) ink = letterBox;
    m.box = box;
    m.ink = ink;
    if (ink.isNull()) return {};
    m.spare = std::min({ink.left() - box.left(), ink.top() - box.top(), box.right() - ink.right(),
                        box.bottom() - ink.bottom()});
    return m;
}

}  // namespace legibility
