// SPDX-License-Identifier: MIT
// The game window: its frame, menus, keys and the fonts it asks for.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "ports/score_place.h"
#include "shell/grid_widget.h"
#include "shell/qt_pictures.h"
#include "assets/asset_loader.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
struct Window {
    TestGame game;
    GameMainWindow form{*game.window, nullptr};
    Window() {
        game->WindowLoad();
        form.show();
    }
    template <typename T>
    T* Find(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
};
}  // namespace

// What decodes ahead while the window system starts is what the window would decode on the
// spot, pixel for pixel, and the window takes every picture prepared for it.
TEST(GameMainWindow, TakesEveryPictureDecodedAheadAsDecodedOnTheSpot) {
    Pictures ahead = DecodePicturesAhead(GameMainWindow::PictureNames()).get();
    Pictures now = LoadPictures();
    EXPECT_EQ(ahead.Map.pixels, now.Map.pixels);
    for (const SpriteSetDesign& design : kSpriteSets) {
        const SpriteSet& a = *ahead.SetByName(design.name);
        const SpriteSet& b = *now.SetByName(design.name);
        ASSERT_EQ(a.Count(), b.Count()) << design.name;
        for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(a.images[i].Image().pixels, b.images[i].Image().pixels) << design.name;
    }
    QStringList names = GameMainWindow::PictureNames();
    names.sort();
    EXPECT_EQ(UntakenAssetImages(), names);
    for (const QString& name : names) {
        const QImage prepared = LoadAssetImage(name);
        const QImage decoded = LoadAssetImage(name);  // taken once: decoded on the spot now
        EXPECT_FALSE(prepared.isNull()) << name.toStdString();
        EXPECT_EQ(prepared, decoded) << name.toStdString();
    }
    EXPECT_TRUE(UntakenAssetImages().isEmpty());

    DecodePicturesAhead(GameMainWindow::PictureNames()).wait();
    Window w;
    EXPECT_EQ(UntakenAssetImages(), QStringList());
}

TEST(GameMainWindow, HasTheDesignedFrameAndViewport) {
    Window w;
    EXPECT_EQ(w.form.windowTitle(), "Emberquiver v4.2");
    EXPECT_EQ(w.form.centralWidget()->size(), QSize(594, 400));
    // The window grows by whole factors; it never shrinks below the designed size.
    EXPECT_EQ(w.form.minimumSize(), QSize(594, 400 + w.form.menuBar()->height()));
    EXPECT_EQ(w.form.size(), w.form.minimumSize());
    EXPECT_GT(w.form.maximumSize().width(), 594 * 6);
    EXPECT_TRUE(w.form.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* screen = w.Find<QWidget>("Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry(), QRect(210, 95, 170, 209));
    auto* grid = w.Find<GridWidget>("Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->geometry(), QRect(-216, -200, 641, 602));
    EXPECT_EQ(grid->parentWidget(), screen);  // the viewport clips the map
    auto* loadBar = w.Find<QLabel>("LoadBar");
    ASSERT_NE(loadBar, nullptr);
    EXPECT_EQ(loadBar->width(), 0);
    EXPECT_EQ(w.Find<QLabel>("LoadingLabel")->parentWidget(), loadBar);  // clipped by the bar
    for (const char* hidden : {"ScoreText", "ScoreLabel", "Life1", "Match", "Ammo", "FPSLabel", "NameLabel"})
        EXPECT_FALSE(w.Find<QLabel>(hidden)->isVisibleTo(&w.form)) << hidden;
}

TEST(GameMainWindow, MenusCarryTheirCaptionsShortcutsAndCheckMarks) {
    Window w;
    const QList<QAction*> menus = w.form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Help");
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool checkable, checked;
    };
    const Item items[] = {
        {"NewMenu", "&Reset", QKeySequence(Qt::Key_F2), false, false},
        {"SoundMenu", "Enabled Sound", {}, true, true},
        {"MusicMenu", "Enable Music", {}, true, true},
        {"TurboMenu", "Turbo Mode", {}, true, false},
        {"FPSMenu", "Show FPS", {}, true, false},
        {"QuitMenu", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), false, false},
        {"AboutMenu", "About", {}, false, false},
        {"StoryMenu", "Story", {}, false, false},
        {"HighScoreMenu", "High Score", {}, false, false},
        {"GameMenu", "How to Play", QKeySequence(Qt::Key_F1), false, false},
    };
    for (const Item& item : items) {
        auto* action = w.Find<QAction>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        EXPECT_EQ(action->isCheckable(), item.checkable) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }
    w.Find<QAction>("TurboMenu")->trigger();
    EXPECT_TRUE(w.Find<QAction>("TurboMenu")->isChecked());
    EXPECT_EQ(w.game->Timers().Interval(Timer::Frame), 1);
}

// Labels of a fixed size clip what does not fit, so each must hold the widest text it
// shows: seven score digits (eight fit as well), and the hundred frames of turbo mode.
TEST(GameMainWindow, FixedSizeHudLabelsHoldTheirWidestText) {
    Window w;
    const std::pair<const char*, const char*> cases[] = {
        {"ScoreText", "SCORE"}, {"ScoreLabel", "10000000"}, {"FPSLabel", "FPS: 100"}};
    for (const auto& [name, text] : cases) {
        const QLabel* label = w.Find<QLabel>(name);
        ASSERT_NE(label, nullptr) << name;
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), label->width()) << name;
        EXPECT_LE(metrics.height(), label->height()) << name;
    }
}

// The audio layer hears of the Music check mark at once and at every click.
TEST(GameMainWindow, TellsTheMusicSwitchEveryChangeOfTheCheckMark) {
    Window w;
    std::vector<bool> told;
    w.form.SetMusicSwitch([&told](bool on) { told.push_back(on); });
    w.Find<QAction>("MusicMenu")->trigger();
    w.Find<QAction>("SoundMenu")->trigger();
    w.Find<QAction>("MusicMenu")->trigger();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST(GameMainWindow, KeysReachTheGameThroughTheMap) {
    Window w;
    w.game->AdvanceTo(100);  // loading done: the title screen
    ASSERT_EQ(w.game->CurrentMode(), Mode::TitleMenu);
    auto* grid = w.Find<GridWidget>("Grid");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w.game->State().MenuChoice.Value(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Control);
    EXPECT_EQ(w.game->CurrentMode(), Mode::Playing);
    EXPECT_TRUE(w.Find<QLabel>("ScoreLabel")->isVisibleTo(&w.form));
}

TEST(GameMainWindow, KeyCodesAreThePlatformsVirtualKeys) {
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Left), 37);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Up), 38);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Right), 39);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Down), 40);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Shift), 16);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Control), 17);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_F5), 0);
}

// A family that is not installed draws empty boxes without any warning: every family
// the windows ask for must land on an installed font that has the glyphs.
TEST(Fonts, EveryFamilyTheWindowsAskForHasGlyphs) {
    const std::pair<const char*, const char*> families[] = {
        {"Impact", "Bebas Neue"},
        {"Franklin Gothic Medium", "Liberation Sans Narrow"},
        {"Tahoma", "Liberation Sans"},
        {"Lucida Sans", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
    };
    for (const auto& [asked, expected] : families) {
        EXPECT_TRUE(QFontDatabase::hasFamily(expected)) << expected << " is not installed";
        const QFont font = GameFont(asked, 12, true);
        EXPECT_EQ(QFontInfo(font).family(), expected) << asked;
        const QFontMetrics metrics(font);
        for (const QChar c : QStringLiteral("SCORE0123456789AZ:"))
            EXPECT_TRUE(metrics.inFont(c)) << asked << " lacks " << QString(c).toStdString();
    }
}

namespace {
// The finish screen of a game whose score could not be saved says so, in a banner clear of
// the screen's words; the banner goes with the screen.
TEST(GameMainWindow, TheFinishScreenTellsOfAScoreThatCouldNotBeSaved) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    // A table without write permission is never replaced, not even by root: the save fails.
    std::filesystem::permissions(folder.File("Score.hsc"), std::filesystem::perms(0444));
    std::vector<std::string> lines;
    FolderScorePlace place(folder.Folder(), [&lines](const std::string& line) { lines.push_back(line); });
    TestGame game(folder.Folder(), &place);
    game->WindowLoad();
    GameMainWindow form(*game.window, nullptr);
    form.WatchScoreSaves(&game.book);
    form.show();
    auto* notice = form.findChild<QLabel*>("ScoreNotSaved");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisibleTo(&form));

    scenario::FinishScreen(game, 9999);
    ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
    QTest::keyClick(form.findChild<GridWidget*>("Grid"), Qt::Key_Left);  // any event brings the widgets up to date
    EXPECT_TRUE(notice->isVisibleTo(&form));
    EXPECT_EQ(notice->text(), "SCORE NOT SAVED");
    EXPECT_EQ(notice->toolTip().toStdString().rfind(folder.File("Score.hsc").string() + ": ", 0), 0u);
    EXPECT_EQ(lines.size(), 1u);

    form.findChild<QAction*>("NewMenu")->trigger();
    ASSERT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_FALSE(notice->isVisibleTo(&form));
}

TEST(GameMainWindow, AFinishScreenWhoseScoreWasSavedShowsNoBanner) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    FolderScorePlace place(folder.Folder(), [](const std::string&) {});
    TestGame game(folder.Folder(), &place);
    game->WindowLoad();
    GameMainWindow form(*game.window, nullptr);
    form.WatchScoreSaves(&game.book);
    form.show();
    scenario::FinishScreen(game, 9999);
    QTest::keyClick(form.findChild<GridWidget*>("Grid"), Qt::Key_Left);
    EXPECT_EQ(folder.Read("Score.hsc").substr(0, 10), ":9999::500");
    EXPECT_FALSE(form.findChild<QLabel*>("ScoreNotSaved")->isVisibleTo(&form));
}
}  // namespace

// The weapons panel shows the charges held during play, kept up as they change, and a
// pickup shows its weapon and count on the HUD's weapon row though the match is in hand.
TEST(GameMainWindow, ThePanelAndTheWeaponRowShowTheChargesHeld) {
    Window w;
    w.game->AdvanceTo(100);
    auto* grid = w.Find<GridWidget>("Grid");
    auto* counts = w.Find<QLabel>("WeaponCounts");
    ASSERT_NE(counts, nullptr);
    EXPECT_FALSE(counts->isVisibleTo(&w.form));
    QTest::keyClick(grid, Qt::Key_Control);
    ASSERT_EQ(w.game->CurrentMode(), Mode::Playing);
    EXPECT_TRUE(counts->isVisibleTo(&w.form));
    const QImage atStart = counts->pixmap().toImage();
    // A lighter refill on the cell below: one step takes it at the next frame.
    w.game.Edit()->state.LighterPickupX = 7;
    w.game.Edit()->state.LighterPickupY = 14;
    QTest::keyClick(grid, Qt::Key_Down);
    w.game->AdvanceTo(w.game->Timers().Due(Timer::Frame));
    QTest::keyClick(grid, Qt::Key_Left);  // any event: the window looks at the game after it
    ASSERT_EQ(w.game->State().LighterAmmo, 9);
    EXPECT_NE(counts->pixmap().toImage(), atStart);
    EXPECT_EQ(w.game->State().Weapon, Weapon::Match);
    EXPECT_TRUE(w.Find<QLabel>("Lighter")->isVisibleTo(&w.form));
    EXPECT_FALSE(w.Find<QLabel>("Match")->isVisibleTo(&w.form));
    EXPECT_EQ(w.Find<QLabel>("Ammo")->text(), "09");
}
