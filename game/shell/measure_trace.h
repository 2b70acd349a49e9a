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

#include "ports/regular_file.h"
#include "frontend/front_door.h"

class MeasureTrace : public QObject {
public:
    // nullptr unless EMBERQUIVER_TRACE is set and names a plain file (or a new one); any
    // other file is refused with a line on standard error, as is a failed write, once.
    static std::unique_ptr<MeasureTrace> FromEnvironment(const FrontDoor& door, QObject* map);
    ~MeasureTrace() override;
    // After every event of the window: the mode and the frame-rate caption as they stand.
    void AfterEvent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MeasureTrace(const FrontDoor& door, std::unique_ptr<OutputFile> out, std::string path)
        : door_(door), out_(std::move(out)), path_(std::move(path)) {}
    void Line(const std::string& text);

    const FrontDoor& door_;
    std::unique_ptr<OutputFile> out_;
    std::string path_;
    std::string mode_ = "Other";  // the mode before the first event: none to tell of
    std::int64_t secondsDue_ = -1;
    bool titleShown_ = false;
};
