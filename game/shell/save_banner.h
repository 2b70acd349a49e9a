// SPDX-License-Identifier: MIT
// The banner that tells the player a score could not be kept: red like the capture banner,
// white capitals, with the file and the reason in its tooltip.
#pragma once
#include <QString>

class QLabel;
class QWidget;

inline const char* const kSaveNoticeName = "ScoreNotSaved";

// A hidden banner of the given size; `ShowSaveNotice` fills in the detail and shows it.
QLabel* MakeSaveNotice(QWidget* parent, int left, int top, int width, int height);
void ShowSaveNotice(QLabel* notice, const QString& detail);
