// SPDX-License-Identifier: MIT
// The notice of a score that could not be saved.
#include "save_notice.h"

void SaveNotice::Watch(const ScoreBook* scores) {
    scores_ = scores;
    failuresBeforeFinish_ = scores_ != nullptr ? scores_->Failures() : 0;
}

std::optional<std::string> SaveNotice::Update(Mode mode) {
    if (scores_ == nullptr) return std::nullopt;
    const bool finish = mode == Mode::FinishScreen;
    if (!finish) failuresBeforeFinish_ = scores_->Failures();
    if (finish && scores_->Failures() > failuresBeforeFinish_) return scores_->LastFailure();
    return std::nullopt;
}
