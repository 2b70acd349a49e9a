// SPDX-License-Identifier: MIT
// The game window: its frame, menus, keys and the fonts it asks for.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QTest>

#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "ports/score_place.h"
#include "shell/face_widget.h"
#include "shell/grid_widget.h"
#include "shell/qt_pictures.h"
#include "face_probe.h"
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
    // One picture is the whole face, the front end's, painted as it drew it.
    auto* face = w.Find<QWidget>("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->geometry(), QRect(0, 0, 594, 400));
    const QImage shown = face_probe::Shown(&w.form);
    const FaceCanvas& canvas = w.Find<FaceWidget>("Face")->Canvas();
    ASSERT_EQ(shown.size(), QSize(canvas.Width(), canvas.Height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, canvas.Pixels()[y * canvas.Width() + x]) << x << "," << y;
    // Loading: the loading screen over the face, none of the HUD's pictures.
    EXPECT_TRUE(face_probe::ShowsPicture(&w.form, {187, 52, 225, 289}, LoadAssetImage("Loading")));
    for (const char* hidden : {"Life1", "Match"}) {
        const Control& c = std::string(hidden) == "Life1" ? w.game->Controls().Life1 : w.game->Controls().Match;
        EXPECT_FALSE(face_probe::ShowsPicture(&w.form, {c.left, c.top, static_cast<int>(c.width), c.height},
                                              LoadAssetImage(hidden)))
            << hidden;
    }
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
    auto* face = w.Find<GridWidget>("Face");
    QTest::keyClick(face, Qt::Key_Down);
    EXPECT_EQ(w.game->State().MenuChoice.Value(), 2);
    QTest::keyClick(face, Qt::Key_Up);
    const QRect score(297, 68, 73, 25);
    const QImage before = face_probe::Shown(&w.form).copy(score);
    QTest::keyClick(face, Qt::Key_Control);
    EXPECT_EQ(w.game->CurrentMode(), Mode::Playing);
    EXPECT_NE(face_probe::Shown(&w.form).copy(score), before) << "the score shows";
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
    auto* face = form.findChild<GridWidget*>("Face");
    EXPECT_FALSE(face_probe::ShowsSaveNotice(&form));

    scenario::FinishScreen(game, 9999);
    ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
    QTest::keyClick(face, Qt::Key_Left);  // any event brings the face up to date
    EXPECT_TRUE(face_probe::ShowsSaveNotice(&form));
    // The file and why, in the face's tooltip while the notice shows.
    EXPECT_EQ(face->toolTip().toStdString().rfind(folder.File("Score.hsc").string() + ": ", 0), 0u);
    EXPECT_EQ(lines.size(), 1u);

    form.findChild<QAction*>("NewMenu")->trigger();
    ASSERT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_FALSE(face_probe::ShowsSaveNotice(&form));
    EXPECT_TRUE(face->toolTip().isEmpty());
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
    QTest::keyClick(form.findChild<GridWidget*>("Face"), Qt::Key_Left);
    EXPECT_EQ(folder.Read("Score.hsc").substr(0, 10), ":9999::500");
    EXPECT_EQ(game->CurrentMode(), Mode::FinishScreen);
    EXPECT_FALSE(face_probe::ShowsSaveNotice(&form));
}
}  // namespace

// The weapons panel shows the charges held during play, kept up as they change, and a
// pickup shows its weapon and count on the HUD's weapon row though the match is in hand.
TEST(GameMainWindow, ThePanelAndTheWeaponRowShowTheChargesHeld) {
    Window w;
    w.game->AdvanceTo(100);
    auto* face = w.Find<GridWidget>("Face");
    const QRect box(kWeaponCountsBox.left, kWeaponCountsBox.top, kWeaponCountsBox.width, kWeaponCountsBox.height);
    const QImage atTitle = face_probe::Shown(&w.form).copy(box);
    QTest::keyClick(face, Qt::Key_Control);
    ASSERT_EQ(w.game->CurrentMode(), Mode::Playing);
    const QImage atStart = face_probe::Shown(&w.form).copy(box);
    EXPECT_NE(atStart, atTitle) << "the counts show in play";
    // A lighter refill on the cell below: one step takes it at the next frame.
    w.game.Edit()->state.LighterPickupX = 7;
    w.game.Edit()->state.LighterPickupY = 14;
    QTest::keyClick(face, Qt::Key_Down);
    w.game->AdvanceTo(w.game->Timers().Due(Timer::Frame));
    QTest::keyClick(face, Qt::Key_Left);  // any event: the window looks at the game after it
    ASSERT_EQ(w.game->State().LighterAmmo, 9);
    EXPECT_NE(face_probe::Shown(&w.form).copy(box), atStart);
    EXPECT_EQ(w.game->State().Weapon, Weapon::Match);
    const Control& lighter = w.game->Controls().Lighter;
    EXPECT_TRUE(face_probe::ShowsPicture(&w.form, {lighter.left, lighter.top, static_cast<int>(lighter.width), lighter.height},
                                         LoadAssetImage("Lighter")));
    EXPECT_FALSE(face_probe::ShowsPicture(&w.form, {lighter.left, lighter.top, static_cast<int>(lighter.width), lighter.height},
                                          LoadAssetImage("Match")));
}
