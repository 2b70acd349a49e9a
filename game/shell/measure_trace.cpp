// SPDX-License-Identifier: MIT
// The measurement trace: one line an occurrence, "<unix ns> <what> [<value>]", flushed at
// once so that a script can follow it while the game runs.
#include "measure_trace.h"

#include <QEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>

std::unique_ptr<MeasureTrace> MeasureTrace::FromEnvironment(const FrontDoor& door, QObject* map) {
    const char* path = std::getenv("EMBERQUIVER_TRACE");
    if (path == nullptr || *path == '\0') return nullptr;
    std::error_code error;
    std::unique_ptr<OutputFile> out = OutputFile::Open(NativePath(path), OutputFile::Start::AtEnd, error);
    if (!out) {
        std::fprintf(stderr, "Emberquiver: cannot write the trace %s: %s; running without it\n", path, error.message().c_str());
        return nullptr;
    }
    std::unique_ptr<MeasureTrace> trace(new MeasureTrace(door, std::move(out), path));
    map->installEventFilter(trace.get());
    return trace;
}

MeasureTrace::~MeasureTrace() = default;

// Each line goes out to the system at once, so that a script can follow it while the game runs.
void MeasureTrace::Line(const std::string& text) {
    if (out_->Failure()) return;  // said once already
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string line = std::to_string(static_cast<long long>(std::chrono::nanoseconds(now).count())) + " " + text + "\n";
    if (const std::error_code error = out_->Write(line))
        std::fprintf(stderr, "Emberquiver: cannot write the trace %s: %s; the trace stops here\n", path_.c_str(),
                     error.message().c_str());
}

void MeasureTrace::AfterEvent() {
    const std::string mode = door_.ModeName();
    if (mode != mode_) Line("mode " + mode);
    mode_ = mode;
    // The seconds timer has ticked: a new caption, whether or not its text changed.
    const std::int64_t due = door_.SecondsDue();
    if (due != secondsDue_) {
        const std::string& fps = door_.FpsCaption();
        Line("fps " + fps.substr(fps.find(' ') + 1));
    }
    secondsDue_ = due;
}

// The map's first paint in the title mode is the title on screen.
bool MeasureTrace::eventFilter(QObject* watched, QEvent* event) {
    if (!titleShown_ && event->type() == QEvent::Paint && door_.OnTitle()) {
        titleShown_ = true;
        Line("title-painted");
    }
    return QObject::eventFilter(watched, event);
}
