// SPDX-License-Identifier: MIT
// The installer's message boxes as Qt shows them: modal over the window, with the window
// brought up to date behind them first.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/setup_ports.h"

class MessageBoxes : public SetupDialogs {
public:
    // The window the boxes stand over, and what brings it up to date before a box opens.
    void ShowOver(QWidget* owner, std::function<void()> beforeBox);

    void ShowMessage(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;

private:
    QPointer<QWidget> owner_;
    std::function<void()> beforeBox_;
};
