// SPDX-License-Identifier: MIT
// A label whose letters carry a dark outline, for a text whose colour is too close to the
// colour it stands on (the loading label's light orange on the orange bar).
#pragma once
#include <QColor>
#include <QLabel>

class OutlinedLabel : public QLabel {
public:
    OutlinedLabel(const QString& text, QColor outline, QWidget* parent = nullptr);
    QColor Outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor outline_;
};
