// SPDX-License-Identifier: MIT
// Layout of the installer's window, in the form's own pixels, and the wiring of its events.
#include "setup_main_window.h"
#include "sharp_picture.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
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
      window_(std::move(places), files, dialogs ? *dialogs : static_cast<SetupDialogs&>(boxes_), starter) {
    boxes_.ShowOver(this, [this] { Sync(); });
    setObjectName("SetupWindow");
    setWindowTitle("Emberquiver Setup");
    if (QFile::exists(":/setup/SetupIcon.png")) setWindowIcon(QIcon(":/setup/SetupIcon.png"));
    setFont(FormFont(false));
    setFixedSize(498, 353);
    BuildPanel();
    BuildButtons();
    stepTimer_ = new QTimer(this);
    stepTimer_->setObjectName("StepTimer");
    stepTimer_->setInterval(SetupWindow::kStepIntervalMs);
    connect(stepTimer_, &QTimer::timeout, this, &SetupMainWindow::StepTimerTick);
    Sync();
}

void SetupMainWindow::BuildPanel() {
    panel_ = new QFrame(this);
    panel_->setObjectName("Panel");
    panel_->setGeometry(0, -8, 505, 305);
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    picture_ = new SharpPicture(panel_);
    picture_->setObjectName("Picture");
    picture_->setGeometry(-24, -2, 287, 305);
    if (QFile::exists(":/setup/Setup.png")) picture_->setPixmap(QPixmap(":/setup/Setup.png"));
    heading_ = AddLabel("Heading", {240, 24, 217, 17});
    heading_->setFont(FormFont(true));
    version_ = AddLabel("Version", {240, 56, 209, 17});
    advice_ = AddLabel("Advice", {240, 184, 257, 33});
    status_ = AddLabel("Status", {240, 224, 209, 33});
    progressBack_ = new QFrame(panel_);
    progressBack_->setObjectName("ProgressBarBack");
    progressBack_->setGeometry(240, 256, 249, 17);
    progressBack_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The bar lives inside the sunken border and is clipped there, however wide it grows.
    auto* inside = new QWidget(progressBack_);
    inside->setGeometry(progressBack_->contentsRect());
    progress_ = new QWidget(inside);
    progress_->setObjectName("ProgressBar");
    progress_->setAutoFillBackground(true);
    QPalette highlight = progress_->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    progress_->setPalette(highlight);
}

QLabel* SetupMainWindow::AddLabel(const char* name, QRect geometry) {
    auto* label = new QLabel(panel_);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setMargin(1);  // a pixel between the letters and the box's edges
    return label;
}

void SetupMainWindow::BuildButtons() {
    backButton_ = new QPushButton("< &Back", this);
    backButton_->setObjectName("BackButton");
    backButton_->setGeometry(231, 315, 81, 22);
    backButton_->setEnabled(false);
    installButton_ = new QPushButton(this);
    installButton_->setObjectName("InstallButton");
    installButton_->setGeometry(312, 315, 81, 22);
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("CancelButton");
    cancelButton_->setGeometry(400, 315, 81, 22);
    connect(installButton_, &QPushButton::clicked, this, [this] { window_.ClickInstallOrFinish(); Sync(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { window_.ClickCancel(); Sync(); });
}

void SetupMainWindow::CentreOnScreen() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void SetupMainWindow::StepTimerTick() {
    window_.StepTimerTick();
    Sync();
}

void SetupMainWindow::closeEvent(QCloseEvent* event) {
    if (!window_.Ended()) window_.WindowUnload();
    stepTimer_->stop();
    event->accept();
}

// Copies the core's controls onto the widgets; closes the window once the core has ended.
void SetupMainWindow::Sync() {
    const SetupControls& controls = window_.Controls();
    heading_->setText(Text(controls.heading));
    version_->setText(Text(controls.version));
    advice_->setText(Text(controls.advice));
    status_->setText(Text(controls.status));
    progressBack_->setVisible(controls.barShown);
    progress_->setGeometry(0, 0, controls.barWidth, 25);
    installButton_->setText(Text(controls.installCaption));
    // Re-enabling a running timer leaves its rhythm alone, as a window timer does.
    if (controls.stepTimerOn && !stepTimer_->isActive()) stepTimer_->start();
    if (!controls.stepTimerOn) stepTimer_->stop();
    if (window_.Ended()) close();
}
