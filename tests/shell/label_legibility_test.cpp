// SPDX-License-Identifier: MIT
// Every label and caption of the side windows, at the fonts this platform substitutes and
// with the widest texts it shows: the text fits inside its box with a pixel to spare and
// reads at a contrast of at least 4.5 to 1. (The game window's face is measured where the
// front end draws it, tests/frontend/face_canvas_test.cpp.)
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "shell/high_score_window.h"
#include "shell/side_windows.h"
#include "support/legibility.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
using legibility::MeasureLabel;

void ExpectLegible(QWidget* window, const char* name, const QString& text = {}) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    ASSERT_TRUE(label->isVisibleTo(window)) << name;
    if (!text.isEmpty()) label->setText(text);
    const auto m = MeasureLabel(window, label);
    const std::string what = std::string(name) + " \"" + label->text().toStdString() + "\"";
    ASSERT_GT(m.letters, 0) << what << ": no letter in its colour";
    EXPECT_GE(m.spare, 1) << what << ": touches the edge of its box " << m.box.x() << "," << m.box.y() << " "
                          << m.box.width() << "x" << m.box.height() << " with ink " << m.ink.x() << "," << m.ink.y()
                          << " " << m.ink.width() << "x" << m.ink.height();
    EXPECT_GE(m.contrast, 4.5) << what;
    testing::Test::RecordProperty((window->windowTitle() + " / " + name).toStdString(), std::to_string(m.contrast));
}

}  // namespace

TEST(LabelLegibility, SideWindows) {
    AboutWindow about;
    about.show();
    for (const char* name : {"NameAndVersion", "Systems", "Makers", "Year"}) ExpectLegible(&about, name);
    StoryWindow story;
    story.show();
    ExpectLegible(&story, "Story");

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
