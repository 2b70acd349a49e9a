// SPDX-License-Identifier: MIT
// The installer's window on screen: one widget for each control of the form, brought up
// to date from the core after every event.
#pragma once
#include <QWidget>

#include "core/setup_window.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class SetupMainWindow : public QWidget, private SetupDialogs {
    Q_OBJECT
public:
    // Without dialogs of its own choosing the window shows Qt message boxes.
    SetupMainWindow(SetupPlaces places, FileOperations& files, ProgramStarter& starter, SetupDialogs* dialogs = nullptr);

    const SetupWindow& Window() const { return window_; }
    void CentreOnScreen();

public slots:
    void Timer1Tick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowMessage(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;

    void BuildPanel();
    void BuildButtons();
    QLabel* AddLabel(const char* name, QRect geometry);
    void Sync();

    SetupWindow window_;
    QFrame* Frame1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Bar1Back = nullptr;
    QWidget* Bar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer* Timer1 = nullptr;
};
