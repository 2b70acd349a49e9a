// SPDX-License-Identifier: MIT
// The installer's warning boxes.
#include "message_boxes.h"

#include <QMessageBox>

namespace {
QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

void MessageBoxes::ShowOver(QWidget* owner, std::function<void()> beforeBox) {
    owner_ = owner;
    beforeBox_ = std::move(beforeBox);
}

void MessageBoxes::ShowMessage(const std::string& text, const std::string& title) {
    if (beforeBox_) beforeBox_();  // the box is modal; the window behind it shows where the steps stand
    QMessageBox box(QMessageBox::Warning, Text(title), Text(text), QMessageBox::Ok, owner_);
    box.exec();
}

bool MessageBoxes::AskYesNo(const std::string& text, const std::string& title) {
    if (beforeBox_) beforeBox_();
    QMessageBox box(QMessageBox::Warning, Text(title), Text(text), QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
