// SPDX-License-Identifier: MIT
// The High Score window and the other side windows as the player sees them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <sys/stat.h>

#include <cstdlib>

#include "ports/score_place.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"
#include "ports/score_store.h"
#include "shell/high_score_window.h"
#include "shell/side_window_opener.h"
#include "shell/side_windows.h"

namespace {
// The table as the game's score book gives it, from Score.hsc in the folder.
ScoreTableNow TableIn(const std::string& folder) {
    TableBeside table(folder, [](const std::string&) {});
    return table.book.Table();
}

QString Caption(const QWidget* window, const char* label) {
    const auto* found = window->findChild<QLabel*>(QString::fromLatin1(label));
    return found ? found->text() : QStringLiteral("<no label>");
}

TEST(HighScoreWindow, ShowsEachRankAsWrittenInTheFile) {
    TempFolder folder;
    folder.Write("Score.hsc", "x:5000:KOVARU:45a0:BEN:3000::2700:D:2600:E:2100:F:1900:G:1850:H:1500:I:1200:J:junk:");
    HighScoreWindow window(TableIn(folder.Folder()));
    EXPECT_EQ(window.windowTitle(), "Emberquiver v4.2 - High Score");
    EXPECT_EQ(window.size(), QSize(388, 233));
    EXPECT_EQ(Caption(&window, "Label2"), "HIGH SCORE");
    const std::vector<std::pair<const char*, const char*>> ranks{
        {"Label1", "5000 KOVARU"}, {"Label3", "45a0 BEN"}, {"Label11", "3000 "}, {"Label4", "2700 D"},
        {"Label5", "2600 E"}, {"Label6", "2100 F"}, {"Label7", "1900 G"}, {"Label8", "1850 H"},
        {"Label9", "1500 I"}, {"Label10", "1200 J"}};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        EXPECT_EQ(Caption(&window, ranks[i].first), ranks[i].second) << ranks[i].first;
        const QLabel* label = window.RankLabel(static_cast<int>(i) + 1);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), ranks[i].first);
        EXPECT_EQ(label->pos(), QPoint(136, 56 + 16 * static_cast<int>(i)));
    }
}

// The file is outside input: markup in it is shown as the characters it is, never
// rendered (an image tag would make the label load a file of its choosing).
TEST(HighScoreWindow, MarkupInTheFileIsShownAsWritten) {
    TempFolder folder;
    folder.Write("Score.hsc", ":5000:<b>BEN</b>:4500:&lt;A&gt;:<img src=\"Score.hsc\">:C:" + kDeliveredTable.substr(37));
    HighScoreWindow window(TableIn(folder.Folder()));
    for (int rank = 1; rank <= 3; ++rank) {
        const QLabel* label = window.RankLabel(rank);
        ASSERT_NE(label, nullptr);
        const int written = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_GE(label->width() + 1, written) << label->text().toStdString();
    }
    EXPECT_EQ(Caption(&window, "Label10"), "1200 KOVARU");
}

// A name of megabytes (another program's file, a prank) opens the window at once: only
// what could show is laid out, and the file itself is left as it is.
TEST(HighScoreWindow, AHugeNameShowsItsBeginningAndTheFileStays) {
    TempFolder folder;
    const std::string name = "\xC3\x84" + std::string(10 * 1024 * 1024, 'N');
    const std::string text = ":5000:" + name + kDeliveredTable.substr(12);
    folder.Write("Score.hsc", text);
    HighScoreWindow window(TableIn(folder.Folder()));
    const QString shown = Caption(&window, "Label1");
    EXPECT_EQ(shown.size(), 256);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("5000 \xC3\x84NNN")));
    EXPECT_EQ(Caption(&window, "Label3"), "4500 KOVARU");
    EXPECT_EQ(window.RankLabel(1)->pos(), QPoint(136, 56));
    EXPECT_EQ(folder.Read("Score.hsc"), text);
}

// Whatever stands under the table's name, the window opens with empty ranks, and says why
// they are empty: the table is there but cannot be read.
TEST(HighScoreWindow, AFolderOrAPipeAsTheTableShowsEmptyRanks) {
    TempFolder folder;
    for (const char* kind : {"folder", "pipe", "huge"}) std::filesystem::create_directory(folder.File(kind));
    std::filesystem::create_directory(folder.File("folder/Score.hsc"));
    ASSERT_EQ(mkfifo(folder.File("pipe/Score.hsc").c_str(), 0644), 0);
    folder.Write("huge/Score.hsc", std::string(kScoreFileCap + 1, ':'));
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "Is a directory"}, {"pipe", "a pipe, not a plain file"}, {"huge", "larger than the program reads"}};
    for (const auto& [name, reason] : cases) {
        HighScoreWindow window(TableIn(folder.File(name).string()));
        EXPECT_EQ(Caption(&window, "Label1"), "") << name;
        const auto* banner = window.findChild<QLabel*>(kUnreadableTableName);
        ASSERT_NE(banner, nullptr) << name;
        EXPECT_FALSE(banner->isHidden()) << name;
        EXPECT_EQ(banner->toolTip().toStdString(), folder.File(name).string() + "/Score.hsc: " + reason);
    }
}

TEST(HighScoreWindow, MissingRanksShowEmptyLabels) {
    TempFolder folder;
    folder.Write("Score.hsc", ":5000:A:4500:");
    HighScoreWindow shortTable(TableIn(folder.Folder()));
    EXPECT_EQ(Caption(&shortTable, "Label1"), "5000 A");
    EXPECT_EQ(Caption(&shortTable, "Label3"), "");
    std::filesystem::create_directory(folder.File("empty"));
    HighScoreWindow missing(TableIn(folder.File("empty").string()));
    EXPECT_EQ(Caption(&missing, "Label1"), "");
    EXPECT_EQ(Caption(&missing, "Label10"), "");
    EXPECT_EQ(missing.findChild<QLabel*>(kUnreadableTableName), nullptr) << "a missing table is only empty";
}

TEST(SideWindowOpener, OpensEachWindowOnceAndReadsTheTableAfresh) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    TableBeside scores(folder.Folder());
    SideWindowOpener opener(scores.book);
    const std::vector<std::tuple<SideWindow, const char*, QSize>> windows{
        {SideWindow::About, "Emberquiver v4.2 - About", QSize(348, 237)},
        {SideWindow::Story, "Emberquiver v4.2 - Story", QSize(501, 382)},
        {SideWindow::HighScores, "Emberquiver v4.2 - High Score", QSize(388, 233)},
        {SideWindow::HowToPlay, "Emberquiver v4.2 - Help", QSize(512, 361)}};
    for (const auto& [kind, title, size] : windows) {
        opener.Show(kind);
        QWidget* first = opener.Open(kind);
        ASSERT_NE(first, nullptr) << title;
        opener.Show(kind);
        EXPECT_EQ(opener.Open(kind), first) << title;
        EXPECT_TRUE(first->isVisible()) << title;
        EXPECT_FALSE(first->isModal()) << title;
        EXPECT_EQ(first->parentWidget(), nullptr) << title;
        EXPECT_EQ(first->windowTitle(), title);
        EXPECT_EQ(first->size(), size) << title;
    }
    // Open while the table changes: unchanged until closed and opened again.
    folder.Write("Score.hsc", ":9999:NEW:" + kDeliveredTable.substr(1));
    opener.Show(SideWindow::HighScores);
    EXPECT_EQ(Caption(opener.Open(SideWindow::HighScores), "Label1"), "5000 KOVARU");
    opener.Open(SideWindow::HighScores)->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opener.Open(SideWindow::HighScores), nullptr);
    opener.Show(SideWindow::HighScores);
    EXPECT_EQ(Caption(opener.Open(SideWindow::HighScores), "Label1"), "9999 NEW");
}
}  // namespace

namespace {
// A save that failed is told in the window, in the game's banner, with the file and the
// reason for whoever points at it; a table that was saved shows no banner.
TEST(HighScoreWindow, TellsOfAScoreThatCouldNotBeSaved) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    HighScoreWindow saved(TableIn(folder.Folder()));
    EXPECT_EQ(saved.findChild<QLabel*>("ScoreNotSaved"), nullptr);
    HighScoreWindow failed(TableIn(folder.Folder()), "/x/Score.hsc: Permission denied");
    failed.show();
    const auto* notice = failed.findChild<QLabel*>("ScoreNotSaved");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "SCORE NOT SAVED");
    EXPECT_EQ(notice->toolTip(), "/x/Score.hsc: Permission denied");
    for (int rank = 1; rank <= 10; ++rank)
        EXPECT_FALSE(notice->geometry().intersects(failed.RankLabel(rank)->geometry())) << "covers rank " << rank;
    EXPECT_EQ(failed.RankLabel(1)->text(), "5000 KOVARU");
}

// The window reads the table where the game keeps it: the player's own when the program's
// folder is read-only.
TEST(SideWindowOpener, ReadsTheTableWhereTheScorePlaceKeepsIt) {
    TempFolder program("program"), user("user");
    program.Write("Score.hsc", kDeliveredTable);
    user.Write("Score.hsc", ":7777:MINE:" + kDeliveredTable.substr(1));
    PlayerScorePlace place(program.Folder(), user.Folder(), [](const std::string&) {},
                           [](const std::string&) { return false; });
    FileScoreBook book(place);
    SideWindowOpener opener(book);
    opener.Show(SideWindow::HighScores);
    auto* window = dynamic_cast<HighScoreWindow*>(opener.Open(SideWindow::HighScores));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RankLabel(1)->text(), "7777 MINE");
    EXPECT_EQ(window->findChild<QLabel*>("ScoreNotSaved"), nullptr);
}
}  // namespace

namespace {
// The side windows come at the game's factor, every part of them that many times larger;
// the High Score window marks the rank the game just finished took, and no other.
TEST(SideWindowOpener, ShowsEachWindowAtTheGamesFactorWithTheNewRankMarked) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    TableBeside scores(folder.Folder());
    SideWindowOpener opener(scores.book);
    opener.FollowFactor([] { return 2; });
    opener.FollowNewRank([] { return std::optional<int>(3); });
    const std::vector<std::pair<SideWindow, QSize>> windows{{SideWindow::About, QSize(348, 237)},
                                                            {SideWindow::Story, QSize(501, 382)},
                                                            {SideWindow::HighScores, QSize(388, 233)},
                                                            {SideWindow::HowToPlay, QSize(512, 361)}};
    for (const auto& [kind, size] : windows) {
        opener.Show(kind);
        EXPECT_EQ(opener.Open(kind)->size(), size * 2) << static_cast<int>(kind);
    }
    auto* table = dynamic_cast<HighScoreWindow*>(opener.Open(SideWindow::HighScores));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RankLabel(1)->geometry().topLeft(), QPoint(136, 56) * 2);
    EXPECT_EQ(table->MarkedRank(), 3);
    EXPECT_NE(table->RankLabel(3)->palette().color(QPalette::WindowText),
              table->RankLabel(2)->palette().color(QPalette::WindowText));
    EXPECT_NE(table->findChild<QLabel*>("NewEntry"), nullptr);
}
}  // namespace

namespace {
// Esc closes every side window, as the close box does; other keys leave it open.
TEST(SideWindowOpener, EscClosesEachSideWindow) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    TableBeside scores(folder.Folder());
    SideWindowOpener opener(scores.book);
    int allClosed = 0;
    opener.OnAllClosed([&] { ++allClosed; });
    for (const SideWindow kind : {SideWindow::About, SideWindow::Story, SideWindow::HighScores, SideWindow::HowToPlay}) {
        SCOPED_TRACE(static_cast<int>(kind));
        opener.Show(kind);
        QWidget* window = opener.Open(kind);
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, Qt::Key_Space);
        QTest::keyClick(window, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opener.Open(kind), nullptr);
    }
    EXPECT_EQ(allClosed, 4);
}
}  // namespace

namespace {
// Every side window shows the content the front end gives it, title, size and texts; a
// changed content shows changed, so no window keeps a copy of its own.
TEST(SideWindows, EachShowsTheContentTheFrontEndGivesIt) {
    SideContent about = AboutContent(), story = StoryContent(), help = HowToPlayContent();
    SideContent scores = HighScoreContent(ScoreTableNow{":42:ASH:", ""}, 1, "");
    for (SideContent* c : {&about, &story, &help, &scores}) c->title += " (changed)";
    about.lines[2].text = "Made elsewhere";
    story.paragraph = "A short story.";
    scores.heading = "BEST";
    AboutWindow aboutWindow(about);
    StoryWindow storyWindow(story);
    HowToPlayWindow helpWindow(help);
    HighScoreWindow scoreWindow(scores);
    const std::pair<const QWidget*, const SideContent*> shown[] = {
        {&aboutWindow, &about}, {&storyWindow, &story}, {&helpWindow, &help}, {&scoreWindow, &scores}};
    for (const auto& [window, content] : shown) {
        EXPECT_EQ(window->windowTitle().toStdString(), content->title);
        EXPECT_EQ(window->size(), QSize(content->size.width, content->size.height)) << content->title;
    }
    EXPECT_EQ(Caption(&aboutWindow, "Makers"), "Made elsewhere");
    EXPECT_EQ(Caption(&storyWindow, "Story"), "A short story.");
    EXPECT_EQ(Caption(&scoreWindow, "Label2"), "BEST");
    EXPECT_EQ(scoreWindow.RankLabel(1)->text(), "42 ASH");
    EXPECT_EQ(scoreWindow.MarkedRank(), 1);
    // About's lines stand in the middle of the window; the second, as designed, spans it.
    for (const char* name : {"NameAndVersion", "Systems", "Makers", "Year"}) {
        const QLabel* line = aboutWindow.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(line, nullptr) << name;
        EXPECT_LE(std::abs(line->x() * 2 + line->width() - about.size.width), 1) << name;
    }
    EXPECT_EQ(aboutWindow.findChild<QLabel*>("Systems")->width(), about.size.width);
}
}  // namespace
