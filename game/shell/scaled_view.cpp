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
const QColor kBorder(13, 11, 10);  // the night behind the city
constexpr int kSnapDelayMs = 250;   // a drag has stopped when no resize came for this long
}  // namespace

PixelLabel::PixelLabel(QImage picture, QWidget* parent) : QLabel(parent) {
    // The pixmap is the one copy of the picture, in the form the screen draws fastest: it
    // tells whoever asks what the label shows, and the painting is ours.
    if (!picture.isNull()) setPixmap(QPixmap::fromImage(std::move(picture)));
}

void PixelLabel::SetScale(int factor) {
    if (factor == scale_) return;
    scale_ = factor;
    update();
}

void PixelLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);  // the back colour and frame, as the style sheet says
    QPainter painter(this);
    // No smoothing: the painter then enlarges by repeating pixels, also for the screen's ratio.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(), picture.size() * scale_, contentsRect());
    painter.drawPixmap(place, picture);
}

void FaceWidgets::Know(QWidget* widget) {
    widgets_[widget] = widget;
    if (!layout_.Knows(widget)) layout_.Place(widget, FaceRectOf(widget->geometry()));
}

void FaceWidgets::Apply(QWidget* widget) const {
    const auto known = widgets_.find(widget);
    if (known == widgets_.end() || known->second == nullptr) return;
    if (const auto font = fonts_.find(widget); font != fonts_.end()) {
        QFont scaled = font->second;
        if (scaled.pixelSize() > 0) scaled.setPixelSize(layout_.FontPixels(widget));
        widget->setFont(scaled);
    }
    if (auto* picture = dynamic_cast<PixelLabel*>(widget)) picture->SetScale(layout_.Factor());
    // A fitted label's room for its text, asked after its font has grown.
    const FaceSize wanted = layout_.Fits(widget) ? FaceSizeOf(widget->sizeHint()) : FaceSize{};
    widget->setGeometry(QRectOf(layout_.Shown(widget, wanted)));
}

void FaceWidgets::SetFactor(int factor) {
    if (!layout_.SetFactor(factor)) return;
    for (FaceLayout::Item item : layout_.Items()) {
        const auto known = widgets_.find(item);
        if (known != widgets_.end() && known->second != nullptr) Apply(known->second);
    }
}

void FaceWidgets::Place(QWidget* widget, QRect designed) {
    Know(widget);
    layout_.Place(widget, FaceRectOf(designed));
    Apply(widget);
}

void FaceWidgets::Move(QWidget* widget, QPoint designed) {
    Know(widget);
    layout_.Move(widget, designed.x(), designed.y());
    Apply(widget);
}

void FaceWidgets::SetFont(QWidget* widget, const QFont& designed) {
    Know(widget);
    fonts_[widget] = designed;
    layout_.SetFontPixels(widget, std::max(0, designed.pixelSize()));
    Apply(widget);
}

void FaceWidgets::Fit(QLabel* label, QRect designed) {
    Know(label);
    layout_.Fit(label, FaceRectOf(designed));
    Apply(label);
}

void FaceWidgets::Adopt(QWidget* face) {
    for (QWidget* widget : face->findChildren<QWidget*>()) {  // parents come before their children
        Know(widget);
        layout_.Place(widget, FaceRectOf(widget->geometry()));
        if (widget->testAttribute(Qt::WA_SetFont)) {
            fonts_[widget] = widget->font();
            layout_.SetFontPixels(widget, std::max(0, widget->font().pixelSize()));
        }
        Apply(widget);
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
    const int factor = FittingFactor(FaceSizeOf(size()), FaceSizeOf(faceSize_));
    const bool changed = factor != factor_;
    factor_ = factor;
    const QSize shown = faceSize_ * factor;
    face_->setGeometry(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
    if (changed && onFactor) onFactor(factor);
    if (size() != shown) snap_.start();
}

void ScaledView::Snap() {
    QWidget* window = this->window();
    if (window->isFullScreen() || window->isMaximized() || window->isMinimized()) return;
    const QSize shown = faceSize_ * factor_;
    if (size() != shown) window->resize(window->size() - size() + shown);
}
