// The game window on screen. It owns no rules: it drives the core's clock from a
// monotonic clock, hands it keys and menu clicks, and after every event copies the
// core's controls onto its widgets and shows the map.
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "rules/game_window.h"

class QAction;
class QLabel;
class GridWidget;
class MeasureTrace;
class SessionRecorder;

class GameMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `core` has had its window load at t = 0, which is now.
    GameMainWindow(GameWindow& core, SessionRecorder* recorder, QWidget* parent = nullptr);
    ~GameMainWindow() override;

    // The real milliseconds since the window load that the core has been given; a stall
    // is not replayed, so this may lag behind the wall clock.
    std::int64_t VirtualNow() const { return elapsed_.elapsed() - lost_; }

    // Told the Music check mark's state now and at every change of it (the audio layer
    // mutes the tunes with it).
    void SetMusicSwitch(std::function<void(bool)> onChange);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void Wake();

private:
    void BuildWidgets();
    void BuildMenus();
    QAction* AddItem(QMenu* menu, const QString& caption, MenuItem item, const QKeySequence& shortcut = {});
    void OnKey(int virtualKey);
    void OnMenu(MenuItem item);
    void CatchUp();
    void AfterEvent();
    void ScheduleNext();
    void SyncControls();
    void SyncMenu();

    GameWindow& core_;
    SessionRecorder* recorder_;
    QElapsedTimer elapsed_;
    std::int64_t lost_ = 0;
    QTimer wake_;

    QWidget* client_ = nullptr;
    QWidget* screen_ = nullptr;
    GridWidget* grid_ = nullptr;
    QLabel* loadingScreen_ = nullptr;
    QLabel* loadBar_ = nullptr;
    QLabel* loadingLabel_ = nullptr;
    std::map<const Control*, QLabel*> labels_;  // every control shown as a label or picture
    // The plates behind the HUD's texts, each shown while any of its controls is shown.
    struct Plate {
        QLabel* picture;
        std::vector<const Control*> controls;
    };
    std::vector<Plate> plates_;
    std::map<MenuItem, QAction*> checkItems_;
    std::unique_ptr<MeasureTrace> trace_;  // only when a measurement asks for it
    std::function<void(bool)> musicSwitch_;
    bool musicOn_ = true;
};
