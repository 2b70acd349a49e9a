// SPDX-License-Identifier: MIT
// Layout of the installer's window, in the form's own pixels, and the wiring of its events.
#include "setup_main_window.h"
#include "sharp_picture.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The form was drawn with 8.25-point type on a 96-dot screen: 11 pixels, whatever this
// screen's resolution, so the texts keep the size the labels were measured for.
QFont FormFont(bool bold) {
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

}  // namespace

SetupMainWindow::SetupMainWindow(SetupPlaces places, FileOperations& files, ProgramStarter& starter, SetupDialogs* dialogs)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      window_(std::move(places), files, dialogs ? *dialogs : static_cast<SetupDialogs&>(*this), starter) {
    setObjectName("Form1");  // the designed name, as tests and tools find it
    setWindowTitle("Emberquiver Setup");
    if (QFile::exists(":/setup/SetupIcon.png")) setWindowIcon(QIcon(":/setup/SetupIcon.png"));
    setFont(FormFont(false));
    setFixedSize(498, 353);
    BuildPanel();
    BuildButtons();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(SetupWindow::Timer1Interval);
    connect(Timer1, &QTimer::timeout, this, &SetupMainWindow::Timer1Tick);
    Sync();
}

void SetupMainWindow::BuildPanel() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(0, -8, 505, 305);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setAutoFillBackground(true);
    QPalette white = Frame1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame1->setPalette(white);
    Image1 = new SharpPicture(Frame1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(-24, -2, 287, 305);
    if (QFile::exists(":/setup/Setup.png")) Image1->setPixmap(QPixmap(":/setup/Setup.png"));
    Label1 = AddLabel("Label1", {240, 24, 217, 17});
    Label1->setFont(FormFont(true));
    Label2 = AddLabel("Label2", {240, 56, 209, 17});
    Label3 = AddLabel("Label3", {240, 184, 257, 33});
    Label4 = AddLabel("Label4", {240, 224, 209, 33});
    Bar1Back = new QFrame(Frame1);
    Bar1Back->setObjectName("Bar1Back");
    Bar1Back->setGeometry(240, 256, 249, 17);
    Bar1Back->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The bar lives inside the sunken border and is clipped there, however wide it grows.
    auto* inside = new QWidget(Bar1Back);
    inside->setGeometry(Bar1Back->contentsRect());
    Bar1 = new QWidget(inside);
    Bar1->setObjectName("Bar1");
    Bar1->setAutoFillBackground(true);
    QPalette highlight = Bar1->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    Bar1->setPalette(highlight);
}

QLabel* SetupMainWindow::AddLabel(const char* name, QRect geometry) {
    auto* label = new QLabel(Frame1);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setMargin(1);  // a pixel between the letters and the box's edges
    return label;
}

void SetupMainWindow::BuildButtons() {
    Command3 = new QPushButton("< &Back", this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(231, 315, 81, 22);
    Command3->setEnabled(false);
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(312, 315, 81, 22);
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(400, 315, 81, 22);
    connect(Command1, &QPushButton::clicked, this, [this] { window_.Command1Click(); Sync(); });
    connect(Command2, &QPushButton::clicked, this, [this] { window_.Command2Click(); Sync(); });
}

void SetupMainWindow::CentreOnScreen() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void SetupMainWindow::Timer1Tick() {
    window_.Timer1Tick();
    Sync();
}

void SetupMainWindow::closeEvent(QCloseEvent* event) {
    if (!window_.Ended()) window_.WindowUnload();
    Timer1->stop();
    event->accept();
}

// Copies the core's controls onto the widgets; closes the window once the core has ended.
void SetupMainWindow::Sync() {
    const SetupControls& controls = window_.Controls();
    Label1->setText(Text(controls.Label1));
    Label2->setText(Text(controls.Label2));
    Label3->setText(Text(controls.Label3));
    Label4->setText(Text(controls.Label4));
    Bar1Back->setVisible(controls.Bar1BackVisible);
    Bar1->setGeometry(0, 0, controls.Bar1Width, 25);
    Command1->setText(Text(controls.Command1));
    // Re-enabling a running timer leaves its rhythm alone, as a window timer does.
    if (controls.Timer1Enabled && !Timer1->isActive()) Timer1->start();
    if (!controls.Timer1Enabled) Timer1->stop();
    if (window_.Ended()) close();
}

void SetupMainWindow::ShowMessage(const std::string& text, const std::string& title) {
    Sync();  // the box is modal; the window behind it shows where the steps stand
    QMessageBox box(QMessageBox::Warning, Text(title), Text(text), QMessageBox::Ok, this);
    box.exec();
}

bool SetupMainWindow::AskYesNo(const std::string& text, const std::string& title) {
    Sync();
    QMessageBox box(QMessageBox::Warning, Text(title), Text(text), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
