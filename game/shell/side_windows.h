// SPDX-License-Identifier: MIT
// The Help menu's three still windows: About, Story and How to Play. Each stands on its
// own (no owner, not modal) so the game keeps running behind it.
#pragma once
#include <QImage>
#include <QWidget>

#include "frontend/side_content.h"
#include "scaled_view.h"

class QLabel;

// What every side window shares: black back, the game's icon, a fixed size, no minimise
// or maximise button, centred on the screen when it opens. The title, size, picture and
// texts come from the front end's content; the window only lays them out.
class SideWindowBase : public QWidget {
public:
    explicit SideWindowBase(const SideContent& content, Qt::WindowFlags kind = Qt::Window);
    void CentreOnScreen();
    // Shows the window at the game's factor: every part `factor` times its designed size,
    // pictures pixel by pixel and text drawn afresh, as the game's own face.
    void SetFactor(int factor);
    int Factor() const { return layout_.Factor(); }

protected:
    // Esc closes the window, as a reading window closes.
    void keyPressEvent(QKeyEvent* event) override;
    // A label in the side windows' colour and font, on a transparent back.
    QLabel* AddLabel(const QString& name, const QString& text, double pointSize);
    // The content's picture where it shows; an absent picture leaves it empty.
    QLabel* AddPicture(const SideContent& content);

private:
    FaceWidgets layout_;
    QSize designed_;
    bool adopted_ = false;
};

// The About window (designed as Form2).
class AboutWindow : public SideWindowBase {
public:
    AboutWindow();
    explicit AboutWindow(const SideContent& content);
};

// The Story window (designed as Form3).
class StoryWindow : public SideWindowBase {
public:
    StoryWindow();
    explicit StoryWindow(const SideContent& content);
};

// The How to Play window (designed as Form5): one picture is the whole window.
class HowToPlayWindow : public SideWindowBase {
public:
    HowToPlayWindow();
    explicit HowToPlayWindow(const SideContent& content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
