// SPDX-License-Identifier: MIT
// The score table kept by the browser.
#include "web_scores.h"

#include <cstdlib>
#include <cstring>

#include <emscripten/emscripten.h>

#include "model/score_table.h"
#include "page_calls.h"
#include "ports/score_store.h"

namespace {
WebScoreBook* gBook = nullptr;  // the page's one book, for the saves that finish later
}

ScoreTableNow WebScoreBook::Table() {
    gBook = this;
    char* why = nullptr;
    char* kept = page_store_read(&why);
    ScoreTableNow now;
    if (why != nullptr) {
        now.unreadable = std::string(kPlace) + ": " + why;
        std::free(why);
        return now;
    }
    now.text = kept != nullptr ? std::string(kept) : ReadScoreFile(delivered_);
    std::free(kept);
    return now;
}

std::string WebScoreBook::Inserted(const char* kept, std::int64_t score, const std::string& name) const {
    ScoreTable table = ParseScoreTable(kept != nullptr ? std::string(kept) : ReadScoreFile(delivered_));
    InsertScore(table, score, name);
    return ScoreTableText(table);
}

ScoreOutcome WebScoreBook::Submit(std::int64_t score, const std::string& name) {
    const ScoreTableNow now = Table();
    ScoreOutcome outcome;
    outcome.table = now.text;
    ScoreTable table = ParseScoreTable(now.text);
    // A score that enters no rank now never will: nothing to save, nothing to report.
    if (!InsertScore(table, score, name)) return outcome;
    if (!now.unreadable.empty()) {
        // A table that is there but cannot be read is never written over.
        SaveFailed(now.unreadable.substr(now.unreadable.find(": ") + 2));
        outcome.why = LastFailure();
        return outcome;
    }
    page_store_submit(std::to_string(score).c_str(), name.c_str());
    outcome.kind = ScoreOutcome::Kind::SavedWhenLockFrees;
    outcome.table = ScoreTableText(table);
    return outcome;
}

void WebScoreBook::SaveFailed(const std::string& reason) {
    ++failures_;
    lastFailure_ = std::string(kPlace) + ": " + reason;
}

extern "C" {
// Under the tabs' lock: the table kept (null: none) with the score put in; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* web_score_insert(const char* kept, const char* score, const char* name) {
    if (gBook == nullptr) return nullptr;
    const std::string text = gBook->Inserted(kept, std::strtoll(score, nullptr, 10), name);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
EMSCRIPTEN_KEEPALIVE void web_score_failed(const char* reason) {
    if (gBook != nullptr) gBook->SaveFailed(reason);
}
}
