// SPDX-License-Identifier: MIT
// Reads the score file once and writes each rank into its label: score, blank, name,
// exactly as they stand in the file. The window shows them as a table: rank numbers, the
// scores right-aligned in one column and the names in the next.
#include "high_score_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "assets/asset_loader.h"
#include "model/score_store.h"
#include "model/score_table.h"
#include "fonts.h"
#include "save_banner.h"

namespace {
// The rank labels by rank. The names are the window's own: rank 3 is Label11, and
// Label2 is the title.
constexpr std::array<const char*, 10> kRankLabels{
    "Label1", "Label3", "Label11", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"};
constexpr int kRankLeft = 136;
constexpr int kFirstRankTop = 56;
constexpr int kRankSpacing = 16;
constexpr int kScoreColumn = 64;  // the scores end here, right-aligned
constexpr int kColumnGap = 10;    // then the names begin
constexpr int kTableWidth = 170;
constexpr int kRankHeight = 21;  // as designed: taller than the spacing, so nothing is cut

// A rank's caption laid out in the table's two columns. The caption stays the label's text,
// as the file gave it; a score too wide for its column is shown whole, followed by the name.
class RankRow : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const QString caption = text();
        const auto blank = caption.indexOf(QLatin1Char(' '));
        const QString score = blank < 0 ? caption : caption.left(blank);
        const QString name = blank < 0 ? QString() : caption.mid(blank + 1);
        const QFontMetrics metrics(font());
        const int scoreWidth = metrics.horizontalAdvance(score);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        if (scoreWidth <= kScoreColumn) {
            painter.drawText(QRect(0, 0, kScoreColumn, height()), flags | Qt::AlignRight, score);
            painter.drawText(QRect(kScoreColumn + kColumnGap, 0, width(), height()), flags | Qt::AlignLeft, name);
        } else {
            painter.drawText(rect(), flags | Qt::AlignLeft, caption);
        }
    }
};

// Wide enough for both columns, and for the whole caption when its score is too wide.
int RankWidth(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    return std::max(kTableWidth, metrics.horizontalAdvance(label->text()) + kColumnGap);
}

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

HighScoreWindow::HighScoreWindow(const std::string& scoreFile, const std::string& failedSave)
    : SideWindowBase(QStringLiteral("Emberquiver v4.2 - High Score"), QSize(388, 233)) {
    AddPicture(QStringLiteral("HighScores"), rect())->setObjectName(QStringLiteral("Back"));
    QLabel* title = AddLabel(QStringLiteral("Label2"), QStringLiteral("HIGH SCORE"), 20.25);
    title->setGeometry(0, 8, width(), 36);  // centred on the window as it is
    const auto captions = RankCaptions(ParseScoreTable(ReadScoreFile(scoreFile)));
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        const int top = kFirstRankTop + kRankSpacing * static_cast<int>(i);
        QLabel* number = AddLabel(QStringLiteral("Rank%1").arg(i + 1), QStringLiteral("%1.").arg(i + 1), 12);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setGeometry(kRankLeft - 44, top, 36, kRankHeight);
        auto* label = new RankRow(this);
        label->setObjectName(QString::fromLatin1(kRankLabels[i]));
        label->setFont(number->font());
        label->setTextFormat(Qt::PlainText);  // the file is outside input: never rendered
        label->setText(ShownCaption(captions[i]));
        label->setGeometry(kRankLeft, top, RankWidth(label), kRankHeight);
        ranks_[i] = label;
    }
    if (failedSave.empty()) return;
    // In the margin right of the table, on two lines, so that it covers no rank.
    QLabel* notice = MakeSaveNotice(this, kRankLeft + kTableWidth + 6, 100, width() - kRankLeft - kTableWidth - 12, 40);
    notice->setFont(GameFont(QStringLiteral("Impact"), 11.25, false));
    notice->setWordWrap(true);
    ShowSaveNotice(notice, QString::fromStdString(failedSave));
}

QLabel* HighScoreWindow::RankLabel(int rank) const {
    return rank >= 1 && rank <= 10 ? ranks_[static_cast<std::size_t>(rank - 1)] : nullptr;
}
