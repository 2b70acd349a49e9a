// SPDX-License-Identifier: MIT
// The game window at whole factors: the face laid out k times larger with its keys and
// menus working, fullscreen and the snap of a resize.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "shell/game_main_window.h"
#include "shell/grid_widget.h"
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
        EXPECT_EQ(w.Find<QWidget>("Screen")->geometry(), QRect(210 * factor, 95 * factor, 170 * factor, 209 * factor));
        EXPECT_EQ(w.Find<QLabel>("ScoreLabel")->font().pixelSize(), 19 * factor) << factor;
        w.game->AdvanceTo(100);
        auto* grid = w.Find<GridWidget>("Grid");
        EXPECT_TRUE(grid->hasFocus()) << factor;
        QTest::keyClick(grid, Qt::Key_Control);
        EXPECT_EQ(w.game->CurrentMode(), Mode::Playing) << factor;
        EXPECT_EQ(grid->pos(), QPoint(-216, -200) * factor);
        w.game->AdvanceBy(30);  // the first HUD tick shows the lives
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->pos(), QPoint(-256, -200) * factor) << "the camera moves by whole cells of the face";
        EXPECT_TRUE(w.Find<QLabel>("Life1")->isVisible());
        EXPECT_EQ(w.Find<QLabel>("Life1")->geometry(), QRect(QPoint(220, 312) * factor, QSize(19, 17) * factor));
        // The larger type still fits the larger labels.
        for (const auto& [name, text] : {std::pair{"ScoreText", "SCORE"}, {"ScoreLabel", "10000000"}, {"FPSLabel", "FPS: 100"}}) {
            const QLabel* label = w.Find<QLabel>(name);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(QString::fromLatin1(text)), label->width()) << name << factor;
            EXPECT_LE(QFontMetrics(label->font()).height(), label->height()) << name << factor;
        }
        w.Find<QAction>("TurboMenu")->trigger();
        EXPECT_EQ(w.game->Timers().Interval(Timer::Frame), 1) << factor;
        EXPECT_TRUE(grid->hasFocus()) << "the map takes the keys again after a menu";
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
    EXPECT_TRUE(w.Find<GridWidget>("Grid")->hasFocus());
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
