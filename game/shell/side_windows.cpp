// SPDX-License-Identifier: MIT
// About, Story and How to Play, laid out as the Help menu has always shown them.
#include "side_windows.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "qt_pictures.h"
#include "fonts.h"
#include "scaled_view.h"

namespace {
const QColor kTextColour(0x85, 0xCB, 0x74);
const QString kFontFamily = QStringLiteral("Franklin Gothic Medium");

// Every label of About sits in the middle of the window, sized to its text.
void CentreAcross(QLabel* label, int top, int windowWidth) {
    label->adjustSize();
    label->move((windowWidth - label->width()) / 2, top);
}

// One paragraph that fills the text's box under the picture.
const char* const kStory =
    "Nobody saw it being built. One morning a city stood where the fields had been: a wicked "
    "city of brick and glass that spreads a little further over the world with every day, and "
    "grows a new house wherever an old one falls. The old god of fire has sworn you to stop "
    "it. With matches, lighters and fire bombs you walk its streets and set its houses, shops, "
    "towers and churches alight, while the fire fighters run to every blaze you leave and the "
    "police hunt you from corner to corner. Three times they may catch you; the fourth time "
    "is the last. And however much of it you burn, the city always grows back: you may never "
    "burn all of it, and so the fight never ends.";
}  // namespace

SideWindowBase::SideWindowBase(const QString& caption, QSize size, Qt::WindowFlags kind)
    : QWidget(nullptr, kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(size);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, kTextColour);
    setPalette(colours);
    setAutoFillBackground(true);
    const QImage icon = LoadAssetImage(QStringLiteral("Icon"));
    if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void SideWindowBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SideWindowBase::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void SideWindowBase::SetFactor(int factor) {
    if (!adopted_) {  // the parts as built, at factor 1
        designed_ = size();
        layout_.Adopt(this);
        adopted_ = true;
    }
    layout_.SetFactor(std::max(1, factor));
    setFixedSize(designed_ * layout_.Factor());
}

QLabel* SideWindowBase::AddLabel(const QString& name, const QString& text, double pointSize) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(GameFont(kFontFamily, pointSize, true));
    // Captions are shown as the characters they are: the High Score window's come from
    // the score file, and markup there must not be rendered or fetch anything.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setMargin(1);  // a pixel between the letters and the box, also when sized to the text
    return label;
}

QLabel* SideWindowBase::AddPicture(const QString& asset, QRect place) {
    auto* picture = new PixelLabel(LoadAssetImage(asset), this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(place);
    return picture;
}

AboutWindow::AboutWindow() : SideWindowBase(QStringLiteral("Emberquiver v4.2 - About"), QSize(348, 237)) {
    AddPicture(QStringLiteral("About"), QRect((width() - 250) / 2, 8, 250, 133));  // centred over the text
    CentreAcross(AddLabel(QStringLiteral("Label1"), QStringLiteral("Emberquiver v4.2"), 9.75), 152, width());
    QLabel* platform = AddLabel(QStringLiteral("Label2"), QStringLiteral("For Windows 98 - XP"), 9.75);
    platform->adjustSize();
    platform->setGeometry(0, 168, width(), platform->height());
    CentreAcross(AddLabel(QStringLiteral("Label3"), QStringLiteral("Made by the Emberquiver developers"), 9.75),
                 192, width());
    CentreAcross(AddLabel(QStringLiteral("Label4"), QStringLiteral("Written in 2026"), 9.75), 208, width());
}

StoryWindow::StoryWindow() : SideWindowBase(QStringLiteral("Emberquiver v4.2 - Story"), QSize(501, 382)) {
    AddPicture(QStringLiteral("Story"), QRect(136, 0, 224, 200));
    QLabel* story = AddLabel(QStringLiteral("Label1"), QString::fromLatin1(kStory), 9.75);
    story->setWordWrap(true);
    story->setAlignment(Qt::AlignCenter);  // the paragraph stands in the middle of its box
    story->setGeometry(8, 208, 483, 172);
}

// A tool window keeps How to Play out of the taskbar.
HowToPlayWindow::HowToPlayWindow()
    : SideWindowBase(QStringLiteral("Emberquiver v4.2 - Help"), QSize(512, 361), Qt::Tool),
      picture_(LoadAssetImage(QStringLiteral("HowToPlay"))) {}

void HowToPlayWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), picture_.size() * Factor()), picture_);
}
