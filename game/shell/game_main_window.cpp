// SPDX-License-Identifier: MIT
// The game window's widgets, menus and clock.
#include "shell/game_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "qt_pictures.h"
#include "fonts.h"
#include "frontend/face.h"
#include "grid_widget.h"
#include "measure_trace.h"
#include "outlined_label.h"
#include "pause_plate.h"
#include "pixel_text_label.h"
#include "save_banner.h"
#include "scaled_view.h"
#include "steady_clock.h"
#include "view_widget.h"

namespace {
constexpr int kClientWidth = kFaceSize.width;
constexpr int kClientHeight = kFaceSize.height;

QString Rgb(int r, int g, int b) { return QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b); }

QLabel* PictureLabel(QWidget* parent, const QString& asset, const Control& c) {
    auto* label = new PixelLabel(LoadAssetImage(asset), parent);
    label->setGeometry(c.left, c.top, static_cast<int>(c.width), c.height);
    return label;
}

QLabel* TextLabel(QWidget* parent, const Control& c, const QFont& font, const QString& style, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromStdString(c.caption), parent);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMargin(1);  // a pixel between the letters and the box, also when sized to the text
    label->setGeometry(c.left, c.top, static_cast<int>(c.width), c.height);
    return label;
}

QLabel* PixelText(QWidget* parent, const Control& c, PixelTextLabel::Style style, const QString& colours,
                  Qt::Alignment align) {
    auto* label = new PixelTextLabel(QString::fromStdString(c.caption), style,
                                     QRect(c.left, c.top, static_cast<int>(c.width), c.height), parent);
    label->setStyleSheet(colours);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}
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
    BuildWidgets();
    BuildMenus();
    AddFullScreenKey();
    setMinimumSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    SetFactor(1);
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &GameMainWindow::Wake);
    trace_ = MeasureTrace::FromEnvironment(core_, screen_);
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

void GameMainWindow::BuildWidgets() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Face"));
    view_ = new ScaledView(client_, QSize(kClientWidth, kClientHeight), this);
    setCentralWidget(view_);
    auto* background = new PixelLabel(LoadAssetImage("Background"), client_);
    background->setGeometry(0, 0, 600, 450);

    const WindowControls& c = core_.Controls();
    // The plates lie under the HUD's texts, which are made after them.
    for (const FacePlate& plate : FacePlates()) {
        const QImage image = LoadAssetImage(QString::fromLatin1(plate.picture));
        auto* picture = new PixelLabel(image, client_);
        picture->setObjectName(QString::fromLatin1(plate.picture));
        picture->setGeometry(QRect(QPoint(plate.left, plate.top), image.size()));
        picture->hide();
        plates_.push_back(picture);
    }
    screen_ = new ViewWidget(core_, decor_, client_);
    screen_->setGeometry(210, 95, 170, 209);
    grid_ = new GridWidget(screen_);
    grid_->setGeometry(c.Grid.left, c.Grid.top, 641, 602);
    grid_->onKey = [this](int key) { OnKey(key); };

    const QString hudColour = "color: " + Rgb(0x74, 0x94, 0x69) + "; background: transparent;";
    const QFont franklin = GameFont("Franklin Gothic Medium", 12.75, true);
    // The word and the digits in the game's own pixel letters, centred on the plate.
    labels_[&c.ScoreText] = PixelText(client_, c.ScoreText, PixelTextLabel::Style::Letters, hudColour, Qt::AlignLeft);
    labels_[&c.ScoreBack] = TextLabel(client_, c.ScoreBack, franklin, "background: " + Rgb(0x74, 0x94, 0x69) + ";", Qt::AlignLeft);
    labels_[&c.ScoreLabel] = PixelText(client_, c.ScoreLabel, PixelTextLabel::Style::Digits,
                                       "color: black; background: transparent;", Qt::AlignHCenter);
    labels_[&c.Life1] = PictureLabel(client_, "Life1", c.Life1);
    labels_[&c.Life2] = PictureLabel(client_, "Life2", c.Life2);
    labels_[&c.Life3] = PictureLabel(client_, "Life3", c.Life3);
    labels_[&c.Match] = PictureLabel(client_, "Match", c.Match);
    labels_[&c.Lighter] = PictureLabel(client_, "Lighter", c.Lighter);
    labels_[&c.Bomb] = PictureLabel(client_, "Bomb", c.Bomb);
    labels_[&c.Infin] = PictureLabel(client_, "Infin", c.Infin);
    labels_[&c.Ammo] = TextLabel(client_, c.Ammo, franklin, hudColour, Qt::AlignHCenter);
    labels_[&c.FPSLabel] = TextLabel(client_, c.FPSLabel, GameFont("Tahoma", 11.25, true),
                                     "color: black; background: transparent;", Qt::AlignHCenter);
    labels_[&c.NameLabel] = TextLabel(grid_, c.NameLabel, franklin, hudColour, Qt::AlignLeft);

    for (auto& [control, label] : labels_) label->setObjectName(QString::fromLatin1(ControlName(c, control)));
    for (const ControlField& field : kControlFields)
        if (const auto shown = labels_.find(&(c.*field.member)); shown != labels_.end())
            shownControls_.emplace_back(field.member, shown->second);

    loadingScreen_ = new PixelLabel(LoadAssetImage("Loading"), client_);
    loadingScreen_->setGeometry(c.LoadingScreen.left, c.LoadingScreen.top, 225, 289);
    loadingScreen_->setStyleSheet("background: " + Rgb(0xFF, 0xB5, 0x59) + ";");
    loadingScreen_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    loadBar_ = new QLabel(loadingScreen_);
    loadBar_->setStyleSheet("background: " + Rgb(0xFF, 0xA3, 0x31) + ";");
    // Light orange on the orange bar: the letters get a dark brick outline to read by.
    loadingLabel_ = new OutlinedLabel(QStringLiteral("Loading"), QColor(0x7A, 0x2E, 0x26), loadBar_);
    loadingLabel_->setFont(GameFont("Lucida Sans", 14.25, true));
    QPalette loadingColours = loadingLabel_->palette();
    loadingColours.setColor(QPalette::WindowText, QColor(0xFF, 0xB9, 0x64));
    loadingLabel_->setPalette(loadingColours);
    loadingLabel_->setMargin(3);  // room for the outline and a pixel more
    loadingLabel_->move(c.LoadingLabel.left, c.LoadingLabel.top);
    loadingLabel_->adjustSize();
    screen_->setObjectName("Screen");
    grid_->setObjectName("Grid");
    loadingScreen_->setObjectName("LoadingScreen");
    loadBar_->setObjectName("LoadBar");
    loadingLabel_->setObjectName("LoadingLabel");
    weaponCounts_ = new PixelLabel(QImage(), client_);
    weaponCounts_->setObjectName(QStringLiteral("WeaponCounts"));
    weaponCounts_->setGeometry(QRectOf(kWeaponCountsBox));
    weaponCounts_->hide();
    pausePlate_ = MakePausePlate(screen_);
    // Across the finish screen's burning houses, clear of its words above and below.
    saveBanner_ = MakeSaveNotice(screen_, 10, 104, 150, 22);
    view_->Layout().Adopt(client_);
    for (const auto member : kFittedControls) view_->Layout().Fit(labels_[&(c.*member)], labels_[&(c.*member)]->geometry());
    view_->Layout().Fit(loadingLabel_, loadingLabel_->geometry());
    grid_->setFocus();
}

QAction* GameMainWindow::AddItem(QMenu* menu, const QString& caption, MenuItem item, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(MenuItemName(item)));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, item] { OnMenu(item); });
    return action;
}

void GameMainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddItem(file, QStringLiteral("&Reset"), MenuItem::NewMenu, QKeySequence(Qt::Key_F2));
    file->addSeparator();
    checkItems_[MenuItem::SoundMenu] = AddItem(file, QStringLiteral("Enabled Sound"), MenuItem::SoundMenu);
    checkItems_[MenuItem::MusicMenu] = AddItem(file, QStringLiteral("Enable Music"), MenuItem::MusicMenu);
    file->addSeparator();
    checkItems_[MenuItem::TurboMenu] = AddItem(file, QStringLiteral("Turbo Mode"), MenuItem::TurboMenu);
    checkItems_[MenuItem::FPSMenu] = AddItem(file, QStringLiteral("Show FPS"), MenuItem::FPSMenu);
    file->addSeparator();
    AddItem(file, QStringLiteral("&Quit"), MenuItem::QuitMenu, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddItem(help, QStringLiteral("About"), MenuItem::AboutMenu);
    help->addSeparator();
    AddItem(help, QStringLiteral("Story"), MenuItem::StoryMenu);
    AddItem(help, QStringLiteral("High Score"), MenuItem::HighScoreMenu);
    help->addSeparator();
    AddItem(help, QStringLiteral("How to Play"), MenuItem::GameMenu, QKeySequence(Qt::Key_F1));
    for (auto& [item, action] : checkItems_) action->setCheckable(true);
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
    grid_->setFocus();
}

void GameMainWindow::AfterEvent(bool paintNow) {
    if (core_.Ended()) {
        wake_.stop();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    decor_.Observe(core_);  // first: the face's controls show what the feedback saw
    SyncControls();
    SyncWeaponCounts();
    SyncMenu();
    SyncSaveNotice();
    // The capture banner and the finish screen ask to be shown at once; everything else
    // is shown with the next paint.
    screen_->ShowChanges(paintNow || core_.MapRefreshRequested());
    core_.ClearMapRefresh();
    if (trace_) trace_->AfterEvent();
}

void GameMainWindow::SyncControls() {
    const WindowControls c = ShownControls(core_.Controls(), decor_.Feedback());
    const WindowControls* was = synced_ ? &*synced_ : nullptr;
    const auto changed = [&](Control WindowControls::*member) { return was == nullptr || !(was->*member == c.*member); };
    FaceWidgets& layout = view_->Layout();
    if (changed(&WindowControls::Grid)) layout.Move(grid_, {c.Grid.left, c.Grid.top});
    if (changed(&WindowControls::LoadingScreen)) loadingScreen_->setVisible(c.LoadingScreen.visible);
    if (changed(&WindowControls::LoadBar))
        layout.Place(loadBar_, {c.LoadBar.left, c.LoadBar.top, static_cast<int>(c.LoadBar.width), c.LoadBar.height});
    for (const auto& [member, label] : shownControls_) {
        if (!changed(member)) continue;
        const Control& control = c.*member;
        label->setVisible(control.visible);
        if (label->pixmap().isNull()) {
            const QString caption = QString::fromStdString(control.caption);
            if (label->text() != caption) label->setText(caption);
        }
    }
    for (std::size_t i = 0; i < plates_.size(); ++i) {
        const bool shown = PlateShown(FacePlates()[i], c);
        if (was == nullptr || shown != PlateShown(FacePlates()[i], *was)) plates_[i]->setVisible(shown);
    }
    // A fitted label's width follows its text, so a new caption fits it again.
    for (const auto member : kFittedControls) {
        if (!changed(member)) continue;
        const Control& control = c.*member;
        layout.Fit(labels_[&(core_.Controls().*member)],
                   {control.left, control.top, static_cast<int>(control.width), control.height});
    }
    synced_ = c;
}

void GameMainWindow::SyncWeaponCounts() {
    const WeaponCounts counts = WeaponCountsOf(core_);
    if (counts == shownCounts_ && !weaponCounts_->pixmap().isNull()) return;
    shownCounts_ = counts;
    const FaceRect& box = kWeaponCountsBox;
    Picture picture(box.width, box.height, 0);
    PaintWeaponCounts({picture.pixels.data(), box.width, box.left, box.top, box.width, box.height}, counts);
    weaponCounts_->setPixmap(QPixmap::fromImage(ToImage(picture)));
    weaponCounts_->setVisible(counts.shown);
}

void GameMainWindow::SetMusicSwitch(std::function<void(bool)> onChange) { front_.OnMusicSwitch(std::move(onChange)); }

void GameMainWindow::SyncMenu() {
    const MenuChecks& m = core_.Menu();
    front_.NoticeMusic();
    if (syncedMenu_ && syncedMenu_->SoundMenu == m.SoundMenu && syncedMenu_->MusicMenu == m.MusicMenu &&
        syncedMenu_->TurboMenu == m.TurboMenu && syncedMenu_->FPSMenu == m.FPSMenu)
        return;
    syncedMenu_ = m;
    checkItems_[MenuItem::SoundMenu]->setChecked(m.SoundMenu);
    checkItems_[MenuItem::MusicMenu]->setChecked(m.MusicMenu);
    checkItems_[MenuItem::TurboMenu]->setChecked(m.TurboMenu);
    checkItems_[MenuItem::FPSMenu]->setChecked(m.FPSMenu);
}

void GameMainWindow::WatchScoreSaves(const ScoreBook* scores) {
    saveNotice_.Watch(scores);
    SyncSaveNotice();
}

void GameMainWindow::SyncSaveNotice() {
    if (!saveNotice_.Watching() || saveBanner_ == nullptr) return;
    if (const auto failure = saveNotice_.Update(core_.CurrentMode()))
        ShowSaveNotice(saveBanner_, QString::fromStdString(*failure));
    else
        saveBanner_->hide();
}

void GameMainWindow::closeEvent(QCloseEvent* event) {
    front_.Close();
    event->accept();
    AfterEvent();
}

// The map holds the keyboard focus whenever the window is shown, resized or activated.
void GameMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && grid_) grid_->setFocus();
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
    grid_->setFocus();
}

void GameMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (grid_) grid_->setFocus();
}

void GameMainWindow::TogglePause() { ApplyPause(front_.TogglePause()); }

void GameMainWindow::SetPause(PlayPause::Reason reason, bool on) { ApplyPause(front_.SetPause(reason, on)); }

void GameMainWindow::ApplyPause(FrontEnd::PauseStep step) {
    if (step.caughtUp) AfterEvent();  // the game as it stands when the pause begins
    if (step.changed) ShowPause();
}

void GameMainWindow::ShowPause() {
    const bool paused = front_.Paused();
    if (paused) view_->Layout().Place(pausePlate_, QRectOf(PausePlateRect(core_)));  // clear of the player
    pausePlate_->setVisible(paused);
    if (paused)
        wake_.stop();
    else
        ScheduleNext();
    if (pauseListener_) pauseListener_(paused);
}
