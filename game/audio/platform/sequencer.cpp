// The sequencer behind the command strings. A failed command leaves the reply empty and
// changes nothing. Loading and freeing a synthesiser take a while, so both happen outside
// the lock that the audio thread waits on.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "sequencer.h"

Sequencer::Sequencer(std::optional<std::string> soundfont, int sampleRate)
    : soundfont_(std::move(soundfont)), sampleRate_(sampleRate) {}

Sequencer::~Sequencer() = default;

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
    if (!soundfont_) return false;
    std::unique_ptr<Tune> tune = Tune::Open(command.path, *soundfont_, sampleRate_);
    if (!tune) return false;
    std::lock_guard lock(mutex_);
    return tunes_.emplace(command.alias, std::move(tune)).second;
}

bool Sequencer::Close(const std::string& alias) {
    std::unique_ptr<Tune> closing;
    {
        std::lock_guard lock(mutex_);
        const auto found = tunes_.find(alias);
        if (found == tunes_.end()) return false;
        closing = std::move(found->second);
        tunes_.erase(found);
    }
    return true;  // the tune is freed here, outside the lock
}

bool Sequencer::Apply(const MediaCommand& command, std::string& reply) {
    const auto found = tunes_.find(command.alias);
    if (found == tunes_.end()) return false;
    Tune& tune = *found->second;
    switch (command.verb) {
    case MediaVerb::PlayFromStart: tune.PlayFromStart(); return tune.Playing();
    case MediaVerb::Stop: tune.Stop(); return true;
    case MediaVerb::StatusLength: reply = std::to_string(tune.LengthMs()); return true;
    case MediaVerb::StatusPosition: reply = std::to_string(tune.PositionMs()); return true;
    case MediaVerb::Open:
    case MediaVerb::Close: break;
    }
    return false;
}

void Sequencer::RenderAdd(float* out, int frames) {
    std::lock_guard lock(mutex_);
    if (scratch_.size() < static_cast<std::size_t>(2 * frames)) scratch_.resize(static_cast<std::size_t>(2 * frames));
    for (auto& [alias, tune] : tunes_) tune->RenderAdd(out, scratch_.data(), frames);
}
#endif
