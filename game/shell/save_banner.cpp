// SPDX-License-Identifier: MIT
// The "score not saved" banner.
#include "save_banner.h"

#include <QLabel>

#include "fonts.h"

QLabel* MakeSaveNotice(QWidget* parent, int left, int top, int width, int height) {
    auto* notice = new QLabel(QStringLiteral("SCORE NOT SAVED"), parent);
    notice->setObjectName(QString::fromLatin1(kSaveNoticeName));
    notice->setFont(GameFont(QStringLiteral("Impact"), height * 0.6, false));
    notice->setAlignment(Qt::AlignCenter);
    notice->setTextFormat(Qt::PlainText);
    // The capture banner's red and its darker fold; the text white, as on the banner.
    notice->setStyleSheet(QStringLiteral("color: #F8F4E8; background: #B8222A; border: 1px solid #1A1418;"
                                         "border-bottom: 2px solid #741418;"));
    notice->setGeometry(left, top, width, height);
    notice->hide();
    return notice;
}

void ShowSaveNotice(QLabel* notice, const QString& detail) {
    notice->setToolTip(detail);
    notice->show();
    notice->raise();
}
