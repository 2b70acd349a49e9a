// SPDX-License-Identifier: MIT
// What the side windows show: the High Score table's ranks from the table's text (scores and
// names split at the first blank, short tables padded, the new rank marked), and the notices
// for a table that cannot be read and a save that failed.
#include <gtest/gtest.h>

#include "frontend/side_content.h"

TEST(SideContent, TheHighScoreTableShowsTheRanksAndMarksTheNewOne) {
    const SideContent c = HighScoreContent(":900:CINDER:800:ASH ASH:700::", "", 2, "");
    EXPECT_EQ(c.kind, SideWindow::HighScores);
    EXPECT_EQ(c.heading, "HIGH SCORE");
    ASSERT_EQ(c.ranks.size(), 10u);
    EXPECT_EQ(c.ranks[0].caption, "900 CINDER");
    EXPECT_EQ(c.ranks[0].score, "900");
    EXPECT_EQ(c.ranks[0].name, "CINDER");
    EXPECT_EQ(c.ranks[1].name, "ASH ASH");  // the name keeps its own blanks
    EXPECT_EQ(c.ranks[2].score, "700");
    EXPECT_EQ(c.ranks[2].name, "");
    EXPECT_EQ(c.ranks[9].caption, "");
    for (const SideRank& rank : c.ranks) EXPECT_EQ(rank.isNew, rank.rank == 2) << rank.rank;
    EXPECT_TRUE(c.unreadable.empty());
    EXPECT_TRUE(c.failedSave.empty());
}

TEST(SideContent, NoRankIsMarkedOutsideTheTable) {
    for (const std::optional<int> rank : {std::optional<int>(), std::optional<int>(0), std::optional<int>(11)}) {
        const SideContent c = HighScoreContent(":5:A:", "", rank, "");
        for (const SideRank& row : c.ranks) EXPECT_FALSE(row.isNew);
    }
}

TEST(SideContent, AnUnreadableTableShowsEmptyWithWhyAndAFailedSaveIsSaid) {
    const SideContent c = HighScoreContent(std::nullopt, "Score.hsc: Permission denied", std::nullopt, "Score.hsc: disk full");
    for (const SideRank& rank : c.ranks) EXPECT_EQ(rank.caption, "");
    EXPECT_EQ(c.unreadable, "Score.hsc: Permission denied");
    EXPECT_EQ(c.failedSave, "Score.hsc: disk full");
}

TEST(SideContent, EveryWindowHasItsTitlePictureAndText) {
    const SideContent about = AboutContent(), story = StoryContent(), help = HowToPlayContent();
    EXPECT_EQ(about.title, "Emberquiver v4.2 - About");
    EXPECT_EQ(about.picture, "About");
    ASSERT_EQ(about.lines.size(), 4u);
    EXPECT_EQ(about.lines[0].text, "Emberquiver v4.2");
    EXPECT_EQ(story.title, "Emberquiver v4.2 - Story");
    EXPECT_EQ(story.paragraph, StoryText());
    EXPECT_NE(story.paragraph.find("the fight never ends."), std::string::npos);
    EXPECT_EQ(help.title, "Emberquiver v4.2 - Help");
    EXPECT_EQ(help.picture, "HowToPlay");
    // Every picture lies inside its window.
    for (const SideContent& c : {about, story, help, HighScoreContent("", "", std::nullopt, "")}) {
        EXPECT_GE(c.pictureAt.left, 0) << c.title;
        EXPECT_LE(c.pictureAt.left + c.pictureAt.width, c.size.width) << c.title;
        EXPECT_LE(c.pictureAt.top + c.pictureAt.height, c.size.height) << c.title;
    }
}

// The table as the score book hands it over: its text when it could be read, else empty
// ranks and why.
TEST(SideContent, TheBooksTableGivesTheSameRanksAsItsText) {
    const struct {
        ScoreTableNow table;
        const char* first;
        const char* unreadable;
    } cases[] = {
        {{":900:CINDER:800:ASH:", ""}, "900 CINDER", ""},
        {{"", ""}, "", ""},
        {{":900:CINDER:", "Score.hsc: Is a directory"}, "", "Score.hsc: Is a directory"},
    };
    for (const auto& c : cases) {
        const SideContent content = HighScoreContent(c.table, 1, "");
        ASSERT_EQ(content.ranks.size(), 10u);
        EXPECT_EQ(content.ranks[0].caption, c.first) << c.table.text;
        EXPECT_EQ(content.unreadable, c.unreadable) << c.table.text;
        EXPECT_TRUE(content.ranks[0].isNew);
    }
}

namespace {
bool Inside(const FaceRect& r, const FaceSize& s) {
    return r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 && r.left + r.width <= s.width &&
           r.top + r.height <= s.height;
}
bool Overlap(const FaceRect& a, const FaceRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}
}  // namespace

// Every window lays the table out from these boxes: each inside the window, the numbers left
// of their rows, the ranks in order down the window, and the failed save's notice on no rank.
TEST(SideContent, TheHighScoreTablesBoxesFitTheWindow) {
    const SideContent c = HighScoreContent(":5:A:", "", std::nullopt, "Score.hsc: disk full");
    for (const FaceRect& box : {c.headingBox, c.unreadableBox, c.failedSaveBox}) EXPECT_TRUE(Inside(box, c.size));
    EXPECT_GT(c.scoreColumn + c.columnGap, c.scoreColumn);
    for (const SideRank& rank : c.ranks) {
        SCOPED_TRACE(rank.rank);
        EXPECT_TRUE(Inside(rank.numberBox, c.size));
        EXPECT_TRUE(Inside(rank.rowBox, c.size));
        EXPECT_LE(rank.numberBox.left + rank.numberBox.width, rank.rowBox.left);
        EXPECT_LT(c.scoreColumn + c.columnGap, rank.rowBox.width);
        EXPECT_FALSE(Overlap(c.failedSaveBox, rank.rowBox));
        EXPECT_FALSE(Overlap(c.failedSaveBox, rank.numberBox));
        if (rank.rank > 1) {
            EXPECT_GT(rank.rowBox.top, c.ranks[static_cast<std::size_t>(rank.rank - 2)].rowBox.top);
        }
    }
}
