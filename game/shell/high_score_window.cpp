// Reads the score file once and writes each rank into its label: score, blank, name,
// exactly as they stand in the file.
#include "high_score_window.h"

#include <QLabel>

#include "model/score_store.h"
#include "model/score_table.h"

namespace {
// The rank labels by rank. The names are the window's own: rank 3 is Label11, and
// Label2 is the title.
constexpr std::array<const char*, 10> kRankLabels{
    "Label1", "Label3", "Label11", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"};
constexpr int kRankLeft = 136;
constexpr int kFirstRankTop = 56;
constexpr int kRankSpacing = 16;

// The window clips a rank beyond its right edge, some 40 characters in; laying out a caption
// of megabytes took seconds. Past this many characters nothing would show anyway.
constexpr qsizetype kShownCharacters = 256;

QString ShownCaption(const std::string& caption) {
    QString text = QString::fromStdString(caption.substr(0, 4 * kShownCharacters));  // UTF-8: 4 bytes a character at most
    if (text.size() <= kShownCharacters) return text;
    qsizetype cut = kShownCharacters;
    if (text.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
    return text.left(cut);
}
}  // namespace

HighScoreWindow::HighScoreWindow(const std::string& scoreFile)
    : SideWindowBase(QStringLiteral("Emberquiver v4.2 - High Score"), QSize(388, 233)) {
    QLabel* title = AddLabel(QStringLiteral("Label2"), QStringLiteral("HIGH SCORE"), 20.25);
    title->setGeometry(0, 8, 389, 36);
    const auto captions = RankCaptions(ParseScoreTable(ReadScoreFile(scoreFile)));
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        QLabel* label = AddLabel(QString::fromLatin1(kRankLabels[i]), ShownCaption(captions[i]), 12);
        label->move(kRankLeft, kFirstRankTop + kRankSpacing * static_cast<int>(i));
        label->adjustSize();
        ranks_[i] = label;
    }
}

QLabel* HighScoreWindow::RankLabel(int rank) const {
    return rank >= 1 && rank <= 10 ? ranks_[static_cast<std::size_t>(rank - 1)] : nullptr;
}
