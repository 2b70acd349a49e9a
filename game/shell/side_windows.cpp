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

// A line of About in the middle of the window: sized to its text, or across the window as designed.
void PlaceLine(QLabel* label, const SideLine& line, int windowWidth) {
    label->adjustSize();
    if (line.acrossWindow)
        label->setGeometry(0, line.top, windowWidth, label->height());
    else
        label->move((windowWidth - label->width()) / 2, line.top);
}

QRect RectOf(const FaceRect& r) { return {r.left, r.top, r.width, r.height}; }
}  // namespace

SideWindowBase::SideWindowBase(const SideContent& content, Qt::WindowFlags kind)
    : QWidget(nullptr, kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromStdString(content.title));
    setFixedSize(content.size.width, content.size.height);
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

QLabel* SideWindowBase::AddPicture(const SideContent& content) {
    auto* picture = new PixelLabel(LoadAssetImage(QString::fromStdString(content.picture)), this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setGeometry(RectOf(content.pictureAt));
    return picture;
}

AboutWindow::AboutWindow() : AboutWindow(AboutContent()) {}

AboutWindow::AboutWindow(const SideContent& content) : SideWindowBase(content) {
    AddPicture(content);
    for (const SideLine& line : content.lines)
        PlaceLine(AddLabel(QString::fromStdString(line.name), QString::fromStdString(line.text), 9.75), line, width());
}

StoryWindow::StoryWindow() : StoryWindow(StoryContent()) {}

StoryWindow::StoryWindow(const SideContent& content) : SideWindowBase(content) {
    AddPicture(content);
    QLabel* story = AddLabel(QStringLiteral("Story"), QString::fromStdString(content.paragraph), 9.75);
    story->setWordWrap(true);
    story->setAlignment(Qt::AlignCenter);  // the paragraph stands in the middle of its box
    story->setGeometry(RectOf(content.paragraphBox));
}

// A tool window keeps How to Play out of the taskbar.
HowToPlayWindow::HowToPlayWindow() : HowToPlayWindow(HowToPlayContent()) {}

HowToPlayWindow::HowToPlayWindow(const SideContent& content)
    : SideWindowBase(content, Qt::Tool), picture_(LoadAssetImage(QString::fromStdString(content.picture))) {}

void HowToPlayWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), picture_.size() * Factor()), picture_);
}
