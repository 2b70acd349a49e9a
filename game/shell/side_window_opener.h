// SPDX-License-Identifier: MIT
// Opens the side windows for the game window: the first request makes the window, a
// request while it is open only brings it to the front. A closed window is gone, so
// the next request makes it afresh (the High Score window then asks for the table again).
#pragma once
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ports/ports.h"

class QWidget;
class SideWindowBase;

class SideWindowOpener : public SideWindows {
public:
    // The High Score window shows the book's table, and tells of a failed save.
    explicit SideWindowOpener(ScoreBook& scores);
    ~SideWindowOpener() override;
    SideWindowOpener(const SideWindowOpener&) = delete;
    SideWindowOpener& operator=(const SideWindowOpener&) = delete;

    void Show(SideWindow window) override;
    // The open window of that kind, or null.
    QWidget* Open(SideWindow window) const;
    // Told when the last open side window has closed.
    void OnAllClosed(std::function<void()> listener) { allClosed_ = std::move(listener); }
    // Asked, whenever a side window is shown, the factor the game is shown at.
    void FollowFactor(std::function<int()> factor) { factor_ = std::move(factor); }
    // Asked, as the High Score window opens, which rank the game just finished took.
    void FollowNewRank(std::function<std::optional<int>()> rank) { newRank_ = std::move(rank); }

private:
    SideWindowBase* Make(SideWindow window) const;
    ScoreBook& scores_;
    std::array<QPointer<QWidget>, 4> open_;
    std::function<void()> allClosed_;
    std::function<std::optional<int>()> newRank_;
    std::function<int()> factor_;
};
