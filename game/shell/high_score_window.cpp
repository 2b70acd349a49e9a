// SPDX-License-Identifier: MIT
// Writes each rank the front end hands over into its label: score, blank, name, exactly as
// they stand in the file. The window shows them as a table: rank numbers, the scores
// right-aligned in one column and the names in the next.
#include "high_score_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "qt_pictures.h"
#include "fonts.h"
#include "save_banner.h"

namespace {
// The rank labels by rank. The names are the window's own: rank 3 is Label11, and
// Label2 is the title.
constexpr std::array<const char*, 10> kRankLabels{
    "Label1", "Label3", "Label11", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"};
// A rank's caption laid out in the table's two columns. The caption stays the label's text,
// as the file gave it; a score too wide for its column is shown whole, followed by the name.
class RankRow : public QLabel {
public:
    RankRow(const SideContent& content, const SideRank& rank, QWidget* parent)
        : QLabel(parent), scoreColumn_(content.scoreColumn), columnGap_(content.columnGap),
          designedHeight_(std::max(1, rank.rowBox.height)) {}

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
        const int k = std::max(1, height() / designedHeight_);  // the window's factor
        if (scoreWidth <= scoreColumn_ * k) {
            painter.drawText(QRect(0, 0, scoreColumn_ * k, height()), flags | Qt::AlignRight, score);
            painter.drawText(QRect((scoreColumn_ + columnGap_) * k, 0, width(), height()), flags | Qt::AlignLeft, name);
        } else {
            painter.drawText(rect(), flags | Qt::AlignLeft, caption);
        }
    }

private:
    int scoreColumn_;
    int columnGap_;
    int designedHeight_;
};

QRect RectOf(const FaceRect& r) { return {r.left, r.top, r.width, r.height}; }

// Wide enough for both columns, and for the whole caption when its score is too wide.
int RankWidth(const QLabel* label, const SideContent& content, const SideRank& rank) {
    const QFontMetrics metrics(label->font());
    return std::max(rank.rowBox.width, metrics.horizontalAdvance(label->text()) + content.columnGap);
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

HighScoreWindow::HighScoreWindow(const ScoreTableNow& table, const std::string& failedSave)
    : HighScoreWindow(HighScoreContent(table, std::nullopt, failedSave)) {}

HighScoreWindow::HighScoreWindow(const SideContent& content) : SideWindowBase(content) {
    AddPicture(content)->setObjectName(QStringLiteral("Back"));
    QLabel* title = AddLabel(QStringLiteral("Label2"), QString::fromStdString(content.heading), 20.25);
    title->setGeometry(RectOf(content.headingBox));
    for (std::size_t i = 0; i < ranks_.size() && i < content.ranks.size(); ++i) {
        const SideRank& rank = content.ranks[i];
        QLabel* number = AddLabel(QStringLiteral("Rank%1").arg(i + 1), QStringLiteral("%1.").arg(rank.rank), 12);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setGeometry(RectOf(rank.numberBox));
        numbers_[i] = number;
        auto* label = new RankRow(content, rank, this);
        label->setObjectName(QString::fromLatin1(kRankLabels[i]));
        label->setFont(number->font());
        label->setTextFormat(Qt::PlainText);  // the file is outside input: never rendered
        label->setText(ShownCaption(rank.caption));
        const FaceRect& row = rank.rowBox;
        label->setGeometry(row.left, row.top, RankWidth(label, content, rank), row.height);
        ranks_[i] = label;
    }
    if (!content.unreadable.empty()) {
        // Ten empty ranks would say the table is empty; it is not, it cannot be read.
        const FaceRect& at = content.unreadableBox;
        QLabel* unreadable = MakeSaveNotice(this, at.left, at.top, at.width, at.height);
        unreadable->setObjectName(QString::fromLatin1(kUnreadableTableName));
        unreadable->setText(QStringLiteral("TABLE UNREADABLE"));
        unreadable->setFont(GameFont(QStringLiteral("Impact"), 11.25, false));
        ShowSaveNotice(unreadable, QString::fromStdString(content.unreadable));
    }
    for (const SideRank& rank : content.ranks)
        if (rank.isNew) MarkNewEntry(rank.rank);
    if (content.failedSave.empty()) return;
    // In the margin right of the table, on two lines, so that it covers no rank.
    const FaceRect& at = content.failedSaveBox;
    QLabel* notice = MakeSaveNotice(this, at.left, at.top, at.width, at.height);
    notice->setFont(GameFont(QStringLiteral("Impact"), 11.25, false));
    notice->setWordWrap(true);
    ShowSaveNotice(notice, QString::fromStdString(content.failedSave));
}

QLabel* HighScoreWindow::RankLabel(int rank) const {
    return rank >= 1 && rank <= 10 ? ranks_[static_cast<std::size_t>(rank - 1)] : nullptr;
}

void HighScoreWindow::MarkNewEntry(int rank) {
    if (rank < 1 || rank > 10) return;
    marked_ = rank;
    const auto i = static_cast<std::size_t>(rank - 1);
    for (QLabel* label : {ranks_[i], numbers_[i]}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0xFF, 0xDC, 0x5A));  // the fire's yellow
        label->setPalette(colours);
    }
    auto* marker = new QLabel(QStringLiteral("NEW"), this);
    marker->setObjectName(QStringLiteral("NewEntry"));
    marker->setFont(GameFont(QStringLiteral("Impact"), 9.75, false));
    marker->setStyleSheet(QStringLiteral("color: rgb(255,220,90); background: rgb(142,28,12); padding: 0 2px;"));
    marker->adjustSize();
    const QRect number = numbers_[i]->geometry();
    marker->move(number.left() - marker->width() - 2, number.top() + (number.height() - marker->height()) / 2);
}
