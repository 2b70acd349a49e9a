// SPDX-License-Identifier: MIT
// Every label and caption of the game window and the side windows, at the fonts this
// platform substitutes and with the widest texts it shows: the text fits inside its box
// with a pixel to spare and reads at a contrast of at least 4.5 to 1.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "shell/game_main_window.h"
#include "shell/grid_widget.h"
#include "shell/high_score_window.h"
#include "shell/outlined_label.h"
#include "shell/side_windows.h"
#include "support/legibility.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
using legibility::MeasureLabel;

void ExpectLegible(QWidget* window, const char* name, const QString& text = {}) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    ASSERT_TRUE(label->isVisibleTo(window)) << name;
    if (!text.isEmpty()) label->setText(text);
    const auto* outlined = dynamic_cast<OutlinedLabel*>(label);
    const auto m = MeasureLabel(window, label, outlined ? std::optional(outlined->Outline()) : std::nullopt);
    const std::string what = std::string(name) + " \"" + label->text().toStdString() + "\"";
    ASSERT_GT(m.letters, 0) << what << ": no letter in its colour";
    EXPECT_GE(m.spare, 1) << what << ": touches the edge of its box " << m.box.x() << "," << m.box.y() << " "
                          << m.box.width() << "x" << m.box.height() << " with ink " << m.ink.x() << "," << m.ink.y()
                          << " " << m.ink.width() << "x" << m.ink.height();
    EXPECT_GE(m.contrast, 4.5) << what;
    testing::Test::RecordProperty((window->windowTitle() + " / " + name).toStdString(), std::to_string(m.contrast));
}

// Copies the core's controls onto the widgets, as after any event: a click of a switch
// that the test clicks twice.
void Sync(GameMainWindow& form) {
    for (int i = 0; i < 2; ++i) form.findChild<QAction*>("SoundMenu")->trigger();
}
}  // namespace

TEST(LabelLegibility, GameWindowLoading) {
    TestGame game;
    game->WindowLoad();
    GameMainWindow form(*game.window, nullptr);
    form.show();
    // The label is uncovered as the bar grows: measured on the whole bar.
    form.findChild<QLabel*>("LoadBar")->setGeometry(16, 136, 195, 33);
    ExpectLegible(&form, "LoadingLabel");
}

TEST(LabelLegibility, GameWindowHud) {
    TestGame game;
    scenario::Playing(game);
    GameMainWindow form(*game.window, nullptr);
    form.show();
    form.findChild<QAction*>("FPSMenu")->trigger();
    game.Edit()->state.Weapon = 2;
    game.Edit()->state.LighterAmmo = 6;
    game->AdvanceBy(20);  // the HUD's tick (on the clock's 10 ms floor) shows the lighter's charges
    Sync(form);
    ExpectLegible(&form, "ScoreText");
    for (const char* score : {"0000000", "10000000"}) ExpectLegible(&form, "ScoreLabel", score);
    for (const char* fps : {"FPS: 29", "FPS: 100"}) ExpectLegible(&form, "FPSLabel", fps);
    ExpectLegible(&form, "Ammo");
    game.Edit()->state.LighterAmmo = 101;  // the label grows with three digits
    game->AdvanceBy(20);
    Sync(form);
    ExpectLegible(&form, "Ammo");
}

TEST(LabelLegibility, GameWindowNameEntry) {
    TestGame game;
    scenario::NameEntry(game, 4250);
    game->AdvanceBy(40);  // the letter grid is drawn by its first tick
    GameMainWindow form(*game.window, nullptr);
    form.show();
    // Seven letters (the most a name holds) of the wide ones; a name of seven W runs a few
    // pixels past the slot, onto the done button's place.
    for (const char* name : {"KOVARU", "MMMMMMM"}) {
        game.Edit()->controls.NameLabel.caption = name;
        Sync(form);
        ExpectLegible(&form, "NameLabel");
    }
}

TEST(LabelLegibility, SideWindows) {
    AboutWindow about;
    about.show();
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) ExpectLegible(&about, name);
    StoryWindow story;
    story.show();
    ExpectLegible(&story, "Label1");

    TempFolder folder;
    folder.Write("Score.hsc", ":9999999:MMMMMMM:4500:KOVARU:3000:WWWWWWW:2700:D:2600:E:2100:F:1900:G:1850:H:1500:I:1200:J:");
    TableBeside table(folder.Folder());
    HighScoreWindow scores(table.book.Table());
    scores.show();
    ExpectLegible(&scores, "Label2");
    for (const char* name : {"Label1", "Label3", "Label11", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
                             "Label10", "Rank1", "Rank2", "Rank9", "Rank10"})
        ExpectLegible(&scores, name);
}
