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
      core_(core), ownClock_(std::move(ownClock)), front_(core, recorder, clock ? *clock : *ownClock_) {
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
    trace_ = MeasureTrace::FromEnvironment(core_, face_);
    AfterEvent();
    ScheduleNext();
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
    face_ = new FaceWidget(core_, decor_, nullptr);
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
    SyncMenu();
}

void GameMainWindow::Wake() {
    front_.CatchUp();
    AfterEvent(true);
    ScheduleNext();
    // Whatever else the wake changed (a label's text) asked for a paint through the event
    // queue; it is painted now, in this turn of the event loop, not in a turn of its own.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void GameMainWindow::ScheduleNext() {
    // Read at every wake, as the window may have gone to another screen.
    if (const QScreen* shown = screen()) front_.SetShortestWake(ScreenFrameMs(shown->refreshRate()));
    if (const auto in = front_.NextWakeIn()) wake_.start(static_cast<int>(*in));
}

void GameMainWindow::OnKey(int virtualKey) {
    if (front_.TakesAsPause(virtualKey)) {
        TogglePause();
        return;
    }
    if (!front_.Key(virtualKey)) return;  // a held game takes no keys
    AfterEvent();
    ScheduleNext();
}

void GameMainWindow::OnMenu(MenuItem item) {
    if (front_.Menu(item)) ShowPause();  // Reset leaves play
    // A player reading a side window is not playing: the game waits as when its window is left.
    if (OpensSideWindow(item)) SetPause(PlayPause::Reason::Aside, true);
    AfterEvent();
    ScheduleNext();
    face_->setFocus();
}

void GameMainWindow::AfterEvent(bool paintNow) {
    if (core_.Ended()) {
        wake_.stop();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    decor_.Observe(core_);
    SyncMenu();
    SyncSaveNotice();
    // The capture banner and the finish screen ask to be shown at once; everything else
    // is shown with the next paint.
    ShowFace(paintNow || core_.MapRefreshRequested());
    core_.ClearMapRefresh();
    if (trace_) trace_->AfterEvent();
}

void GameMainWindow::ShowFace(bool now) { face_->ShowChanges({front_.Paused(), saveFailed_}, view_->Factor(), now); }

void GameMainWindow::SetMusicSwitch(std::function<void(bool)> onChange) { front_.OnMusicSwitch(std::move(onChange)); }

void GameMainWindow::SyncMenu() {
    const MenuChecks& m = core_.Menu();
    front_.NoticeMusic();
    if (syncedMenu_ == m) return;
    syncedMenu_ = m;
    for (auto& [item, action] : checkItems_)
        if (const auto on = MenuChecked(m, item)) action->setChecked(*on);
}

void GameMainWindow::WatchScoreSaves(const ScoreBook* scores) {
    saveNotice_.Watch(scores);
    SyncSaveNotice();
    ShowFace(false);
}

// The notice's detail (the file and why) is the face's tooltip while the notice shows.
void GameMainWindow::SyncSaveNotice() {
    if (!saveNotice_.Watching()) return;
    const auto failure = saveNotice_.Update(core_.CurrentMode());
    saveFailed_ = failure.has_value();
    face_->setToolTip(failure ? QString::fromStdString(*failure) : QString());
}

void GameMainWindow::closeEvent(QCloseEvent* event) {
    front_.Close();
    event->accept();
    AfterEvent();
}

// The map holds the keyboard focus whenever the window is shown, resized or activated.
void GameMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && face_) face_->setFocus();
    // A game in play waits while its window is left (another window, a message, minimised).
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        SetPause(PlayPause::Reason::Away, !isActiveWindow() || isMinimized());
    // Coming back to the game's window is going on with it, side windows open or not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetPause(PlayPause::Reason::Aside, false);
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

void GameMainWindow::TogglePause() { ApplyPause(front_.TogglePause()); }

void GameMainWindow::SetPause(PlayPause::Reason reason, bool on) { ApplyPause(front_.SetPause(reason, on)); }

void GameMainWindow::ApplyPause(FrontEnd::PauseStep step) {
    if (step.caughtUp) AfterEvent();  // the game as it stands when the pause begins
    if (step.changed) ShowPause();
}

void GameMainWindow::ShowPause() {
    const bool paused = front_.Paused();
    ShowFace(false);  // the plate over the view, clear of the player
    if (paused)
        wake_.stop();
    else
        ScheduleNext();
    if (pauseListener_) pauseListener_(paused);
}
