// SPDX-License-Identifier: MIT
// The installer's window on screen: one widget for each control of the form, brought up
// to date from the core after every event.
#pragma once
#include <QWidget>

#include "core/setup_window.h"
#include "message_boxes.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class SetupMainWindow : public QWidget {
    Q_OBJECT
public:
    // Without dialogs of its own choosing the window shows Qt message boxes.
    SetupMainWindow(SetupPlaces places, FileOperations& files, ProgramStarter& starter, SetupDialogs* dialogs = nullptr);

    const SetupWindow& Window() const { return window_; }
    void CentreOnScreen();

public slots:
    void StepTimerTick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanel();
    void BuildButtons();
    QLabel* AddLabel(const char* name, QRect geometry);
    void Sync();

    MessageBoxes boxes_;  // made before the core that asks through them
    SetupWindow window_;
    QFrame* panel_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* advice_ = nullptr;
    QLabel* status_ = nullptr;
    QFrame* progressBack_ = nullptr;
    QWidget* progress_ = nullptr;
    QPushButton* installButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QTimer* stepTimer_ = nullptr;
};
