// SPDX-License-Identifier: MIT
// Whole-factor layout of the game window's face, pixel-exact pictures, and the view that
// centres the face on its border.
#include "scaled_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxStartFactor = 6;
const QColor kBorder(13, 11, 10);  // the night behind the city
constexpr int kSnapDelayMs = 250;   // a drag has stopped when no resize came for this long
}  // namespace

int FittingFactor(QSize area, QSize face) {
    if (face.isEmpty()) return 1;
    return std::max(1, std::min(area.width() / face.width(), area.height() / face.height()));
}

int DefaultFactor(QSize screen, QSize window, QSize face) {
    int factor = 1;
    const auto size = [&](int k) { return window + face * (k - 1); };
    while (factor < kMaxStartFactor && size(factor + 1).height() * 3 <= screen.height() * 2 &&
           size(factor + 1).width() <= screen.width())
        ++factor;
    return factor;
}

PixelLabel::PixelLabel(const QImage& picture, QWidget* parent) : QLabel(parent), picture_(picture) {
    // The pixmap is kept for whoever asks what the label shows; the painting is ours.
    if (!picture.isNull()) setPixmap(QPixmap::fromImage(picture));
}

void PixelLabel::SetScale(int factor) {
    if (factor == scale_) return;
    scale_ = factor;
    update();
}

void PixelLabel::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);  // the back colour and frame, as the style sheet says
    QPainter painter(this);
    // No smoothing: the painter then enlarges by repeating pixels, also for the screen's ratio.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(), picture_.size() * scale_, contentsRect());
    painter.drawImage(place, picture_);
}

FaceLayout::Entry& FaceLayout::EntryOf(QWidget* widget) {
    for (Entry& entry : entries_)
        if (entry.widget == widget) return entry;
    entries_.push_back({widget, widget->geometry(), false, std::nullopt});
    return entries_.back();
}

void FaceLayout::Apply(Entry& entry) const {
    QWidget* widget = entry.widget;
    if (widget == nullptr) return;
    if (entry.font) {
        QFont font = *entry.font;
        if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * factor_);
        widget->setFont(font);
    }
    if (auto* picture = dynamic_cast<PixelLabel*>(widget)) picture->SetScale(factor_);
    QRect rect(entry.rect.topLeft() * factor_, entry.rect.size() * factor_);
    if (entry.fits) rect.setSize(rect.size().expandedTo(widget->sizeHint()));
    widget->setGeometry(rect);
}

void FaceLayout::SetFactor(int factor) {
    if (factor == factor_) return;
    factor_ = factor;
    for (Entry& entry : entries_) Apply(entry);
}

void FaceLayout::Place(QWidget* widget, QRect designed) {
    Entry& entry = EntryOf(widget);
    entry.rect = designed;
    Apply(entry);
}

void FaceLayout::Move(QWidget* widget, QPoint designed) {
    Entry& entry = EntryOf(widget);
    entry.rect.moveTopLeft(designed);
    Apply(entry);
}

void FaceLayout::SetFont(QWidget* widget, const QFont& designed) {
    Entry& entry = EntryOf(widget);
    entry.font = designed;
    Apply(entry);
}

void FaceLayout::Fit(QLabel* label, QRect designed) {
    Entry& entry = EntryOf(label);
    entry.rect = designed;
    entry.fits = true;
    Apply(entry);
}

void FaceLayout::Adopt(QWidget* face) {
    for (QWidget* widget : face->findChildren<QWidget*>()) {  // parents come before their children
        Entry& entry = EntryOf(widget);
        entry.rect = widget->geometry();
        if (widget->testAttribute(Qt::WA_SetFont)) entry.font = widget->font();
        Apply(entry);
    }
}

ScaledView::ScaledView(QWidget* face, QSize faceSize, QWidget* parent)
    : QWidget(parent), face_(face), faceSize_(faceSize) {
    face_->setParent(this);
    face_->resize(faceSize_);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBorder);
    setPalette(colours);
    setAutoFillBackground(true);
    setMinimumSize(faceSize_);
    snap_.setSingleShot(true);
    snap_.setInterval(kSnapDelayMs);
    connect(&snap_, &QTimer::timeout, this, [this] { Snap(); });
}

void ScaledView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int factor = FittingFactor(size(), faceSize_);
    layout_.SetFactor(factor);
    const QSize shown = faceSize_ * factor;
    face_->setGeometry(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
    if (size() != shown) snap_.start();
}

void ScaledView::Snap() {
    QWidget* window = this->window();
    if (window->isFullScreen() || window->isMaximized() || window->isMinimized()) return;
    const QSize shown = faceSize_ * layout_.Factor();
    if (size() != shown) window->resize(window->size() - size() + shown);
}
