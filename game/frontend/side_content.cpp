// SPDX-License-Identifier: MIT
// The side windows as the Help menu has always shown them.
#include "frontend/side_content.h"

#include "model/score_table.h"

namespace {
constexpr const char* kStory =
    "Nobody saw it being built. One morning a city stood where the fields had been: a wicked "
    "city of brick and glass that spreads a little further over the world with every day, and "
    "grows a new house wherever an old one falls. The old god of fire has sworn you to stop "
    "it. With matches, lighters and fire bombs you walk its streets and set its houses, shops, "
    "towers and churches alight, while the fire fighters run to every blaze you leave and the "
    "police hunt you from corner to corner. Three times they may catch you; the fourth time "
    "is the last. And however much of it you burn, the city always grows back: you may never "
    "burn all of it, and so the fight never ends.";
}  // namespace

// The Story window's paragraph is set from the same string, so both show one text.
const char* StoryText() { return kStory; }

SideContent AboutContent() {
    SideContent c;
    c.kind = SideWindow::About;
    c.title = "Emberquiver v4.2 - About";
    c.size = {348, 237};
    c.picture = "About";
    // (348 - 250) / 2 = 49, so the 250-pixel picture has 49 pixels on each side.
    c.pictureAt = {(348 - 250) / 2, 8, 250, 133};  // centred over the text
    // Each line's second field is its top in window pixels. Of these lines, only the second has
    // its box spanning the window; the others are sized to their text.
    c.lines = {{"Emberquiver v4.2", 152, false, "NameAndVersion"},
               {"For Windows 98 - XP", 168, true, "Systems"},
               {"Made by the Emberquiver developers", 192, false, "Makers"},
               {"Written in 2026", 208, false, "Year"}};
    return c;
}

SideContent StoryContent() {
    SideContent c;
    c.kind = SideWindow::Story;
    c.title = "Emberquiver v4.2 - Story";
    c.size = {501, 382};
    c.picture = "Story";
    c.pictureAt = {136, 0, 224, 200};
    c.paragraph = kStory;
    c.paragraphBox = {8, 208, 483, 172};
    return c;
}

SideContent HowToPlayContent() {
    SideContent c;
    c.kind = SideWindow::HowToPlay;
    c.title = "Emberquiver v4.2 - Help";
    c.size = {512, 361};
    c.picture = "HowToPlay";
    // The picture fills the whole 512 by 361 inside.
    c.pictureAt = {0, 0, 512, 361};
    return c;
}

SideContent HighScoreContent(const std::optional<std::string>& table, const std::string& unreadableReason,
                             std::optional<int> newRank, const std::string& failedSave) {
    SideContent c;
    c.kind = SideWindow::HighScores;
    c.title = "Emberquiver v4.2 - High Score";
    c.size = {388, 233};
    c.picture = "HighScores";
    c.pictureAt = {0, 0, 388, 233};
    c.heading = "HIGH SCORE";
    c.headingBox = {0, 8, c.size.width, 36};
    constexpr int kRankLeft = 136, kFirstRankTop = 56, kRankSpacing = 16, kRankHeight = 21, kTableWidth = 170;
    c.scoreColumn = 64;
    c.columnGap = 10;
    // The unreadable notice starts at the fourth rank's top, 56 + 3 * 16 = 104.
    c.unreadableBox = {kRankLeft, kFirstRankTop + 3 * kRankSpacing, kTableWidth, 40};
    // The box starts 6 pixels right of the table, at 136 + 170 + 6 = 312, and keeps 6 pixels from
    // the right edge, so it is 388 - 136 - 170 - 12 = 70 pixels wide.
    c.failedSaveBox = {kRankLeft + kTableWidth + 6, 100, c.size.width - kRankLeft - kTableWidth - 12, 40};
    // An unreadable table is parsed as empty text. The ranks come from RankCaptions either way,
    // and the reason is set further down.
    const auto captions = RankCaptions(ParseScoreTable(table.value_or(std::string())));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        SideRank rank;
        rank.rank = static_cast<int>(i) + 1;
        rank.caption = captions[i];
        // The caption splits at its first blank, so "1200 ANN" gives score "1200" and name "ANN".
        // A caption with no blank is all score, and its name is empty.
        const auto blank = rank.caption.find(' ');
        rank.score = rank.caption.substr(0, blank);
        rank.name = blank == std::string::npos ? std::string() : rank.caption.substr(blank + 1);
        // With no new rank the optional equals no int, so no row is marked.
        rank.isNew = newRank == rank.rank;
        // Rows step down 16 pixels from 56, so a tenth rank's row starts at 56 + 9 * 16 = 200.
        const int top = kFirstRankTop + kRankSpacing * static_cast<int>(i);
        // The number box ends at 136 - 44 + 36 = 128, which is 8 pixels left of the row.
        rank.numberBox = {kRankLeft - 44, top, 36, kRankHeight};
        rank.rowBox = {kRankLeft, top, kTableWidth, kRankHeight};  // taller than the spacing, so nothing is cut
        c.ranks.push_back(rank);
    }
    if (!table) c.unreadable = unreadableReason;
    c.failedSave = failedSave;
    return c;
}

SideContent HighScoreContent(const ScoreTableNow& table, std::optional<int> newRank, const std::string& failedSave) {
    // An empty `unreadable` means the text was read. Any reason makes the table count as
    // unreadable, and its text is not passed on.
    return HighScoreContent(table.unreadable.empty() ? std::optional(table.text) : std::nullopt, table.unreadable,
                            newRank, failedSave);
}
