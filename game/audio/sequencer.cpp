// SPDX-License-Identifier: MIT
// The sequencer behind the command strings. A failed command leaves the reply empty and
// changes nothing. An open only reads the file's timing and answers; the one synthesiser
// loads on its own thread, so the game's loading ticks never wait for the soundfont.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "sequencer.h"

#include <algorithm>
#include <cstdio>

Sequencer::Sequencer(std::optional<std::string> soundfont, int sampleRate)
    : soundfont_(std::move(soundfont)), sampleRate_(sampleRate) {
    if (soundfont_)
        loader_ = std::thread([this] { LoadSynthesiser(); });
    else
        ready_ = true;
}

Sequencer::~Sequencer() {
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(mutex_);
    tunes_.clear();  // their players go before the synthesiser
}

void Sequencer::LoadSynthesiser() {
    std::unique_ptr<Synthesiser> synth = Synthesiser::Load(*soundfont_, sampleRate_);
    if (!synth) std::fprintf(stderr, "Emberquiver: the soundfont %s does not load; the music stays silent\n", soundfont_->c_str());
    {
        std::lock_guard lock(mutex_);
        synth_ = std::move(synth);
        if (synth_)
            for (auto& [alias, tune] : tunes_) tune->Attach(*synth_);
    }
    std::lock_guard lock(loadMutex_);
    ready_ = true;
    loaded_.notify_all();
}

void Sequencer::WaitForSynthesiser() {
    std::unique_lock lock(loadMutex_);
    loaded_.wait(lock, [this] { return ready_.load(); });
}

bool Sequencer::Send(const std::string& command, std::string& reply) {
    reply.clear();
    const auto parsed = ParseMediaCommand(command);
    if (!parsed) return false;
    if (parsed->verb == MediaVerb::Open) return Open(*parsed);
    if (parsed->verb == MediaVerb::Close) return Close(parsed->alias);
    std::lock_guard lock(mutex_);
    return Apply(*parsed, reply);
}

bool Sequencer::Open(const MediaCommand& command) {
    {
        std::lock_guard lock(mutex_);
        if (tunes_.count(command.alias) != 0) return false;  // the alias is taken
    }
    // The file is read first, so that a tune that cannot play is named even without music.
    std::string problem;
    std::unique_ptr<Tune> tune = Tune::Open(command.path, sampleRate_, &problem);
    if (!tune) {
        if (!problem.empty()) NameOnce(command.path, problem);
        return false;
    }
    if (!soundfont_) return false;
    std::lock_guard lock(mutex_);
    return tunes_.emplace(command.alias, std::move(tune)).second;
}

bool Sequencer::Close(const std::string& alias) {
    std::unique_ptr<Tune> closing;
    std::lock_guard lock(mutex_);
    const auto found = tunes_.find(alias);
    if (found == tunes_.end()) return false;
    closing = std::move(found->second);
    tunes_.erase(found);
    if (lastStarted_ == closing.get()) lastStarted_ = nullptr;
    if (synth_ && closing->Sounding() && !BankTakenByOther(*closing)) synth_->Silence(closing->Bank());  // it stops at once
    return true;
}

// The game opens its tunes again after every close: each is named once, and stays silent.
void Sequencer::NameOnce(const std::string& path, const std::string& problem) {
    std::lock_guard lock(mutex_);
    if (!named_.insert(path).second) return;
    std::fprintf(stderr, "Emberquiver: the tune %s cannot be played (%s); it stays silent\n", path.c_str(),
                 problem.c_str());
}

bool Sequencer::BankTakenByOther(const Tune& tune) const {
    return std::any_of(tunes_.begin(), tunes_.end(), [&](const auto& entry) {
        return entry.second.get() != &tune && entry.second->Bank() == tune.Bank() && entry.second->Sounding();
    });
}

// The bank of the tune started last keeps ringing under the next one; a tune started again
// takes its own bank back.
int Sequencer::BankFor(const Tune& tune) const {
    if (lastStarted_ == nullptr) return 0;
    if (lastStarted_ == &tune) return tune.Bank();
    return (lastStarted_->Bank() + 1) % Synthesiser::kBanks;
}

bool Sequencer::Apply(const MediaCommand& command, std::string& reply) {
    const auto found = tunes_.find(command.alias);
    if (found == tunes_.end()) return false;
    Tune& tune = *found->second;
    switch (command.verb) {
    case MediaVerb::PlayFromStart:
        tune.PlayFromStart(synth_.get(), BankFor(tune));
        lastStarted_ = &tune;
        playAsked_ = true;
        return tune.Playing();
    case MediaVerb::Stop: tune.Stop(synth_.get()); return true;
    case MediaVerb::StatusLength: reply = std::to_string(tune.LengthMs()); return true;
    case MediaVerb::StatusPosition: reply = std::to_string(tune.PositionMs()); return true;
    case MediaVerb::Open:
    case MediaVerb::Close: break;
    }
    return false;
}

bool Sequencer::Sounding() {
    std::lock_guard lock(mutex_);
    return std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->Sounding(); });
}

void Sequencer::RenderAdd(float* out, int frames) {
    // Only the first tune can come before the synthesiser; its sound waits for it, so that
    // no note of its start is lost.
    if (!ready_ && playAsked_) WaitForSynthesiser();
    std::lock_guard lock(mutex_);
    const bool sounding = std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->Sounding(); });
    if (!sounding) return;
    if (synth_) {
        if (scratch_.size() < static_cast<std::size_t>(2 * frames)) scratch_.resize(static_cast<std::size_t>(2 * frames));
        fluid_synth_write_float(synth_->Get(), frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
        for (int i = 0; i < 2 * frames; ++i) out[i] += scratch_[static_cast<std::size_t>(i)];
    }
    for (auto& [alias, tune] : tunes_)
        if (tune->Advance(frames) && synth_ && !BankTakenByOther(*tune)) synth_->Silence(tune->Bank());
}
#endif
