// SPDX-License-Identifier: MIT
// The game window at whole factors: the face drawn k times larger with its keys and
// menus working, fullscreen and the snap of a resize.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "shell/game_main_window.h"
#include "shell/face_widget.h"
#include "shell/grid_widget.h"
#include "shell/qt_pictures.h"
#include "face_probe.h"
#include "shell/scaled_view.h"
#include "support/test_ports.h"

namespace {
constexpr QSize kFace(594, 400);

struct Window {
    TestGame game;
    GameMainWindow form{*game.window, nullptr};
    Window() {
        game->WindowLoad();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    template <typename T>
    T* Find(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
    int MenuBar() { return form.menuBar()->height(); }
};
}  // namespace

TEST(ScaledView, AtEachFactorTheFaceGrowsAndKeysAndMenusStillWork) {
    for (const int factor : {1, 2, 3, 6}) {
        Window w;
        w.form.SetFactor(factor);
        EXPECT_EQ(w.form.Factor(), factor);
        EXPECT_EQ(w.form.size(), QSize(594 * factor, 400 * factor + w.MenuBar())) << factor;
        EXPECT_EQ(w.Find<QWidget>("Face")->geometry(), QRect(QPoint(0, 0), kFace * factor)) << factor;
        w.game->AdvanceTo(100);
        auto* face = w.Find<FaceWidget>("Face");
        EXPECT_TRUE(face->hasFocus()) << factor;
        QTest::keyClick(face, Qt::Key_Control);
        EXPECT_EQ(w.game->CurrentMode(), Mode::Playing) << factor;
        w.game->AdvanceBy(30);  // the first HUD tick shows the lives
        QTest::keyClick(face, Qt::Key_Right);
        EXPECT_EQ(w.game->Controls().Grid.left, -256) << "the camera moves by whole cells of the face";
        // The front end's picture at the factor, painted pixel for pixel: the pictures
        // enlarged (a life where it stands), the texts drawn at the factor's size.
        const QImage shown = face_probe::Shown(&w.form);
        const FaceCanvas& canvas = face->Canvas();
        ASSERT_EQ(shown.size(), kFace * factor);
        ASSERT_EQ(canvas.Factor(), factor);
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 3)
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, canvas.Pixels()[y * canvas.Width() + x]) << x << "," << y;
        EXPECT_TRUE(face_probe::ShowsPicture(&w.form, {220, 312, 19, 17}, LoadAssetImage("Life1"))) << factor;
        w.Find<QAction>("TurboMenu")->trigger();
        EXPECT_EQ(w.game->Timers().Interval(Timer::Frame), 1) << factor;
        EXPECT_TRUE(face->hasFocus()) << "the face takes the keys again after a menu";
    }
}

// Fullscreen shows the face at the largest whole factor that fits, centred on the border;
// F11 goes back to the window as it was.
TEST(ScaledView, F11TogglesFullscreenAtTheLargestFittingFactor) {
    Window w;
    w.form.SetFactor(1);
    const QRect windowed = w.form.geometry();
    w.Find<QAction>("FullScreen")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.isFullScreen(); }, 2000));
    const QSize screen = w.form.screen()->geometry().size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.size() == screen; }, 2000));
    const QWidget* view = w.form.centralWidget();
    const int factor = FittingFactor(FaceSizeOf(view->size()), kFaceSize);
    EXPECT_EQ(w.form.Factor(), factor);
    const QRect face = w.Find<QWidget>("Face")->geometry();
    EXPECT_EQ(face.size(), kFace * factor);
    EXPECT_LE(std::abs(face.left() - (view->width() - face.right() - 1)), 1) << "centred";
    EXPECT_LE(std::abs(face.top() - (view->height() - face.bottom() - 1)), 1) << "centred";
    EXPECT_TRUE(w.Find<GridWidget>("Face")->hasFocus());
    w.Find<QAction>("FullScreen")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form.isFullScreen(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.size() == windowed.size(); }, 2000));
    EXPECT_EQ(w.form.Factor(), 1);
}

// While a resize is dragged the face shows at the largest factor that fits; when the
// dragging stops the window takes the face's size.
TEST(ScaledView, AResizedWindowSnapsToAWholeFactor) {
    Window w;
    w.form.SetFactor(1);
    w.form.resize(594 * 2 + 70, 400 * 2 + w.MenuBar() + 150);
    EXPECT_EQ(w.form.Factor(), 2);
    EXPECT_EQ(w.Find<QWidget>("Face")->geometry(), QRect(QPoint(35, 75), kFace * 2));
    const QSize snapped(594 * 2, 400 * 2 + w.MenuBar());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.size() == snapped; }, 3000));
    EXPECT_EQ(w.Find<QWidget>("Face")->geometry(), QRect(QPoint(0, 0), kFace * 2));
}
