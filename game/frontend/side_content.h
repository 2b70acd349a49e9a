// SPDX-License-Identifier: MIT
// What the Help menu's side windows show, once for every window: About, Story, How to Play
// and the High Score table with the rank the last game took marked. A window lays these out
// with its own widgets.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frontend/face_layout.h"
#include "ports/ports.h"

// A line of About, centred across the window at `top`.
struct SideLine {
    std::string text;
    int top = 0;
    bool acrossWindow = false;  // its box spans the window (as designed), else it is sized to the text
    std::string name;           // what the line tells, as a window names its widget
};

// A rank of the High Score table: its caption as the file gives it (score, one blank,
// name), and the two columns it shows in.
struct SideRank {
    int rank = 0;
    std::string caption;
    std::string score;  // the caption up to its first blank
    std::string name;   // the rest
    bool isNew = false; // the rank the game just finished took
    FaceRect numberBox; // "1." right-aligned in it; a new rank's marker stands left of it
    FaceRect rowBox;    // the score and the name (a window may widen it for a long caption)
};

struct SideContent {
    SideWindow kind = SideWindow::About;
    std::string title;       // the window's caption
    FaceSize size;           // the window's inside at factor 1
    std::string picture;     // the asset shown (empty: none)
    FaceRect pictureAt;      // where it shows
    std::vector<SideLine> lines;     // About
    std::string paragraph;           // Story: one paragraph centred in its box
    FaceRect paragraphBox;
    std::string heading;             // High Score
    FaceRect headingBox;             //   centred in it
    std::vector<SideRank> ranks;     // High Score: ten ranks, first to tenth
    int scoreColumn = 0;             //   a score ends this far into its row, right-aligned,
    int columnGap = 0;               //   and its name begins this much after; a score too wide
                                     //   for its column is shown whole, followed by the name
    FaceRect unreadableBox;          //   over the ranks
    FaceRect failedSaveBox;          //   in the margin right of the ranks, covering none
    std::string unreadable;          // High Score: the table could not be read (file: reason)
    std::string failedSave;          // High Score: the last save that failed (file: reason)
};

// The window's content; for the High Score table, `table` is its text as read (nullopt:
// unreadable, `unreadableReason` says why), `newRank` the rank the last game took.
SideContent AboutContent();
SideContent StoryContent();
SideContent HowToPlayContent();
SideContent HighScoreContent(const std::optional<std::string>& table, const std::string& unreadableReason,
                             std::optional<int> newRank, const std::string& failedSave);
// The same from the table as the score book hands it over.
SideContent HighScoreContent(const ScoreTableNow& table, std::optional<int> newRank, const std::string& failedSave);

// The story as one paragraph.
const char* StoryText();
