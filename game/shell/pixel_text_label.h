// SPDX-License-Identifier: MIT
// A label whose text is drawn in the game's own pixel letters or display digits, at the
// face's factor, pixel by pixel: it matches the pictures around it at every size. Its
// text stays the label's text; the colour is the label's text colour.
#pragma once
#include <QLabel>

class PixelTextLabel : public QLabel {
public:
    enum class Style { Letters, Digits };
    // `designed` is the label's box at factor 1; the factor is read from its size.
    PixelTextLabel(const QString& text, Style style, QRect designed, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    int designedHeight_;
};
