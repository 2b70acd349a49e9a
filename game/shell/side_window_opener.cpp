// SPDX-License-Identifier: MIT
// The side-window port on Qt.
#include "side_window_opener.h"

#include "high_score_window.h"
#include "side_windows.h"

#include <utility>

namespace {
// The window kind's underlying value indexes open_ directly, so each kind has its own slot.
std::size_t Slot(SideWindow window) { return static_cast<std::size_t>(window); }
}  // namespace

SideWindowOpener::SideWindowOpener(ScoreBook& scores) : scores_(scores) {}

// The side windows have no owner, so they go when the game does.
SideWindowOpener::~SideWindowOpener() {
    // A window already closed has deleted itself, so its QPointer reads null and this delete does
    // nothing.
    for (QPointer<QWidget>& window : open_) delete window.data();
}

void SideWindowOpener::Show(SideWindow window) {
    QPointer<QWidget>& slot = open_[Slot(window)];
    // The slot is empty if this kind was never made or was closed (WA_DeleteOnClose deletes it and
    // the QPointer clears), so a fresh window is built.
    if (slot.isNull()) {
        SideWindowBase* made = Make(window);
        // The factor is set before centring, so CentreOnScreen uses the scaled size: a 300×200
        // window at factor 2 is centred as 600×400.
        if (factor_) made->SetFactor(factor_());
        made->CentreOnScreen();
        made->show();
        slot = made;
        // Closed windows delete themselves; the one going may still be in its slot.
        QObject::connect(made, &QObject::destroyed, [this](QObject* gone) {
            // Any other live window means not every side window is closed yet.
            for (const QPointer<QWidget>& other : open_)
                if (!other.isNull() && other.data() != gone) return;
            if (allClosed_) allClosed_();
        });
        return;
    }
    // An open window takes the current factor again, in case the game's factor changed since it
    // opened, before it comes to the front.
    if (auto* open = dynamic_cast<SideWindowBase*>(slot.data()); open != nullptr && factor_) open->SetFactor(factor_());
    slot->show();
    slot->raise();
    slot->activateWindow();
}

QWidget* SideWindowOpener::Open(SideWindow window) const { return open_[Slot(window)].data(); }

SideWindowBase* SideWindowOpener::Make(SideWindow window) const {
    switch (window) {
    case SideWindow::About: return new AboutWindow;
    case SideWindow::Story: return new StoryWindow;
    // The table and rank are read once, when the window is made, so a window already open keeps
    // what it showed.
    case SideWindow::HighScores: {
        return new HighScoreWindow(
            HighScoreContent(scores_.Table(), newRank_ ? newRank_() : std::nullopt, scores_.LastFailure()));
    }
    case SideWindow::HowToPlay: return new HowToPlayWindow;
    }
    // Reached only for a value outside the cases above.
    return new AboutWindow;
}
