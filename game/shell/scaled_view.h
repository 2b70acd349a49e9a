// SPDX-License-Identifier: MIT
// Windows at a whole factor. Every widget of a side window keeps its designed geometry and
// font; the layout shows them k times larger, pictures enlarged pixel by
// pixel (no smoothing at any size or device pixel ratio) and text drawn afresh at the
// larger size. The view around the face picks the largest whole factor that fits and
// centres the face on a dark border.
#pragma once
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>

#include "frontend/face_layout.h"

inline FaceSize FaceSizeOf(QSize size) { return {size.width(), size.height()}; }
inline QRect QRectOf(FaceRect r) { return {r.left, r.top, r.width, r.height}; }
inline FaceRect FaceRectOf(QRect r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A label that shows a picture with every pixel enlarged to a square of the label's
// factor and the screen's pixel ratio, never smoothed.
class PixelLabel : public QLabel {
public:
    PixelLabel(QImage picture, QWidget* parent);
    void SetScale(int factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int scale_ = 1;
};

// The face's widgets laid out by the whole-factor layout: pictures take the factor as
// their scale, fonts sized in pixels grow with it.
class FaceWidgets {
public:
    int Factor() const { return layout_.Factor(); }
    // Lays every known widget out again at this factor.
    void SetFactor(int factor);
    // Geometry in the parent's designed pixels.
    void Place(QWidget* widget, QRect designed);
    void Move(QWidget* widget, QPoint designed);
    // A font of a pixel size, drawn `factor` times larger.
    void SetFont(QWidget* widget, const QFont& designed);
    // A label at least as large as designed that grows when its text needs more room.
    void Fit(QLabel* label, QRect designed);
    // Takes every widget inside `face`, as built at factor 1, as designed: its geometry,
    // and the font it was given.
    void Adopt(QWidget* face);

private:
    void Know(QWidget* widget);
    void Apply(QWidget* widget) const;

    FaceLayout layout_;
    std::map<FaceLayout::Item, QPointer<QWidget>> widgets_;
    std::map<FaceLayout::Item, QFont> fonts_;
};

// The game window's central widget: the face, centred at the largest whole factor that fits,
// on a dark border. Outside fullscreen and maximised, a resize that leaves a border snaps
// the window to the face's size once the resizing stops.
class ScaledView : public QWidget {
public:
    ScaledView(QWidget* face, QSize faceSize, QWidget* parent);
    int Factor() const { return factor_; }
    QSize FaceSize() const { return faceSize_; }
    // Told the new factor whenever the face grows or shrinks to another.
    std::function<void(int factor)> onFactor;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Snap();

    QWidget* face_;
    QSize faceSize_;
    int factor_ = 1;
    QTimer snap_;
};
