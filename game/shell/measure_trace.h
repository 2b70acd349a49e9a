// SPDX-License-Identifier: MIT
// What scripts/measure.sh reads from a running game: with EMBERQUIVER_TRACE naming a file,
// the window writes the wall-clock time of each change of mode, of the first paint of the
// title and of the frame-rate caption each second. Without it the trace costs one pointer test.
#pragma once
#include <QObject>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "rules/game_window.h"

class MeasureTrace : public QObject {
public:
    // nullptr unless EMBERQUIVER_TRACE is set and its file opens.
    static std::unique_ptr<MeasureTrace> FromEnvironment(const GameWindow& core, QObject* map);
    ~MeasureTrace() override;
    // After every event of the window: the mode and the frame-rate caption as they stand.
    void AfterEvent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MeasureTrace(const GameWindow& core, std::FILE* out) : core_(core), out_(out) {}
    void Line(const std::string& text);

    const GameWindow& core_;
    std::FILE* out_;
    Mode mode_ = Mode::Other;
    std::int64_t secondsDue_ = -1;
    bool titleShown_ = false;
};
