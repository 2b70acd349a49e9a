// SPDX-License-Identifier: MIT
// The score file on disk: read only when it is a plain file of sane size, saved whole under a
// lock so that two copies of the game never lose each other's score.
#include "ports/score_store.h"

ScoreFileRead ReadScoreFileChecked(const std::string& path) {
    FileRead file = ReadPlainFile(NativePath(path), kScoreFileCap);
    ScoreFileRead read;
    read.outcome = file.outcome == FileRead::Outcome::Read      ? ScoreFileRead::Outcome::Read
                   : file.outcome == FileRead::Outcome::Missing ? ScoreFileRead::Outcome::Missing
                                                                : ScoreFileRead::Outcome::Unreadable;
    read.text = std::move(file.bytes);
    read.error = file.error;
    return read;
}

std::string ReadScoreFile(const std::string& path) { return ReadScoreFileChecked(path).text; }

std::error_code ReplaceScoreFile(const std::string& path, const std::string& text) {
    ReplaceOptions options;
    options.cap = kScoreFileCap;
    return ReplaceWholeFile(NativePath(path), text, options);
}

ScoreFileUpdate UpdateScoreFile(const std::string& path, const ScoreEdit& edit, std::chrono::milliseconds patience) {
    ScoreFileUpdate update;
    FileLock lock{NativePath(path)};
    const std::error_code locked = patience == kWaitForTheLock ? lock.Wait() : lock.TryFor(patience);
    if (locked == std::errc::resource_unavailable_try_again) {
        update.busy = true;
        update.read = ReadScoreFileChecked(path);
        update.text = update.read.text;
        return update;
    }
    update.read = ReadScoreFileChecked(path);
    update.text = update.read.text;
    if (update.read.outcome == ScoreFileRead::Outcome::Unreadable) {
        update.error = update.read.error;
        return update;
    }
    std::string text = update.read.text;
    if (!edit(text)) return update;
    update.error = locked;
    if (!update.error) update.error = ReplaceScoreFile(path, text);
    if (update.error) return update;
    update.written = true;
    update.text = std::move(text);
    return update;
}
