// SPDX-License-Identifier: MIT
// The game window's widgets, menus and clock.
#include "shell/game_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "face_widget.h"
#include "measure_trace.h"
#include "qt_pictures.h"
#include "scaled_view.h"
#include "steady_clock.h"
#include "frontend/face.h"
#include "frontend/menu_table.h"

namespace {
constexpr int kClientWidth = kFaceSize.width;
constexpr int kClientHeight = kFaceSize.height;
}  // namespace

GameMainWindow::GameMainWindow(GameWindow& core, SessionRecorder* recorder, QWidget* parent)
    : GameMainWindow(core, recorder, std::make_unique<SteadyClock>(), nullptr, parent) {}

GameMainWindow::GameMainWindow(GameWindow& core, SessionRecorder* recorder, const RealClock& clock, QWidget* parent)
    : GameMainWindow(core, recorder, nullptr, &clock, parent) {}

GameMainWindow::GameMainWindow(GameWindow& core, SessionRecorder* recorder, std::unique_ptr<RealClock> ownClock,
                               const RealClock* clock, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ownClock_(std::move(ownClock)), door_(core, recorder, clock ? *clock : *ownClock_) {
    setWindowTitle(QStringLiteral("Emberquiver v4.2"));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadAssetImage("Icon"))));
    BuildFace();
    BuildMenus();
    AddFullScreenKey();
    setMinimumSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    SetFactor(1);
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &GameMainWindow::Wake);
    trace_ = MeasureTrace::FromEnvironment(door_, face_);
    Show(Door().Start());
}

GameMainWindow::~GameMainWindow() = default;

QStringList GameMainWindow::PictureNames() {
    QStringList names{QStringLiteral("Icon"), QStringLiteral("Background"), QStringLiteral("Loading")};
    for (const FacePlate& plate : FacePlates()) names.append(QString::fromLatin1(plate.picture));
    for (const char* hud : {"Life1", "Life2", "Life3", "Match", "Lighter", "Bomb", "Infin"})
        names.append(QString::fromLatin1(hud));
    return names;
}

// The face is one picture that the front end draws; the window shows it at its factor.
void GameMainWindow::BuildFace() {
    face_ = new FaceWidget(door_, nullptr);
    face_->setObjectName(QStringLiteral("Face"));
    face_->onKey = [this](int key) { OnKey(key); };
    view_ = new ScaledView(face_, QSize(kClientWidth, kClientHeight), this);
    view_->onFactor = [this](int) { ShowFace(false); };
    setCentralWidget(view_);
    face_->setFocus();
}

QAction* GameMainWindow::AddItem(QMenu* menu, const QString& caption, MenuItem item, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(MenuItemName(item)));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, item] { OnMenu(item); });
    return action;
}

// The menu bar as the front end's table has it; the checkable items are kept to sync.
void GameMainWindow::BuildMenus() {
    for (const MenuHeading& heading : GameMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(heading.caption));
        for (const MenuEntry& entry : heading.entries) {
            if (entry.separator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = AddItem(menu, QString::fromUtf8(entry.caption), entry.item,
                                      QKeySequence::fromString(QString::fromUtf8(entry.shortcut)));
            if (!entry.checkable) continue;
            action->setCheckable(true);
            checkItems_[entry.item] = action;
        }
    }
}

void GameMainWindow::Wake() {
    Show(Door().Wake(), true);
    // Whatever else the wake changed (a label's text) asked for a paint through the event
    // queue; it is painted now, in this turn of the event loop, not in a turn of its own.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

FrontDoor& GameMainWindow::Door() {
    if (const QScreen* shown = screen()) door_.SetScreenRate(shown->refreshRate());
    return door_;
}

void GameMainWindow::OnMenu(MenuItem item) {
    Show(Door().Menu(item));
    face_->setFocus();
}

void GameMainWindow::Show(const DoorShow& show, bool paintNow) {
    if (show.ended) {
        wake_.stop();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    for (const auto& [item, on] : show.checks)
        if (const auto action = checkItems_.find(item); action != checkItems_.end()) action->second->setChecked(on);
    // The notice's detail (the file and why) is the face's tooltip while the notice shows.
    if (show.saveNotice != shownNotice_) {
        shownNotice_ = show.saveNotice;
        face_->setToolTip(show.saveNotice ? QString::fromStdString(*show.saveNotice) : QString());
    }
    if (show.face) ShowFace(paintNow || show.faceNow);
    if (show.rewake) {
        if (show.wakeIn)
            wake_.start(static_cast<int>(*show.wakeIn));
        else
            wake_.stop();
    }
    if (show.pauseChanged && pauseListener_) pauseListener_(show.paused);
    if (trace_) trace_->AfterEvent();
}

void GameMainWindow::ShowFace(bool now) { face_->ShowChanges(view_->Factor(), now); }

void GameMainWindow::SetMusicSwitch(std::function<void(bool)> onChange) { door_.OnMusicSwitch(std::move(onChange)); }

void GameMainWindow::WatchScoreSaves(const ScoreBook* scores) { Show(Door().WatchScoreSaves(scores)); }

void GameMainWindow::closeEvent(QCloseEvent* event) {
    const DoorShow show = Door().Close();
    event->accept();
    Show(show);
}

// The map holds the keyboard focus whenever the window is shown, resized or activated.
void GameMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && face_) face_->setFocus();
    // A game in play waits while its window is left (another window, a message, minimised).
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        Show(Door().Away(!isActiveWindow() || isMinimized()));
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Show(Door().Returned());
}

void GameMainWindow::SetFactor(int factor) {
    resize(kClientWidth * factor, kClientHeight * factor + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int GameMainWindow::Factor() const { return view_->Factor(); }

WindowFit GameMainWindow::FitAsked(int asked) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {asked, {}};
    // The frame is not known before the window is shown; a title bar and borders of
    // common size are allowed for.
    constexpr int kFrameWidth = 8, kFrameHeight = 40;
    const QSize area = screen->availableGeometry().size();
    return FitFactor(asked, {area.width(), area.height(), minimumWidth() + kFrameWidth,
                             minimumHeight() + kFrameHeight, kClientWidth, kClientHeight});
}

int GameMainWindow::SuitedFactor() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    return DefaultFactor(FaceSizeOf(screen->availableGeometry().size()), FaceSizeOf(minimumSize()), kFaceSize);
}

// F11 is the window's own key, outside the menus.
void GameMainWindow::AddFullScreenKey() {
    auto* fullScreen = new QAction(this);
    fullScreen->setObjectName(QStringLiteral("FullScreen"));
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreen, &QAction::triggered, this, &GameMainWindow::ToggleFullScreen);
    addAction(fullScreen);
}

void GameMainWindow::ToggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    face_->setFocus();
}

void GameMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (face_) face_->setFocus();
}
