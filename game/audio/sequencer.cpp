// SPDX-License-Identifier: MIT
// The sequencer behind the command strings. A failed command leaves the reply empty and
// changes nothing. An open only reads the file's timing and answers; the worker records the
// tune on its own synthesiser, so neither the game's loading ticks nor the audio thread
// render a note of it after that. The first pass of a tune played before its recording is
// done waits for it on the audio thread, never on the game's.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "sequencer.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "ports/regular_file.h"

namespace {
// A file without a name in the cache's folder that a recording's packed blocks go to as they
// are made, so that a tune nobody is listening to yet is not held whole in memory while it is
// recorded: it is copied into its cache file when done, and gone with the last descriptor.
std::unique_ptr<NamelessFile> Scratch(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || MakeFolders(folder)) return nullptr;
    return NamelessFile::Create(folder, error);
}

// A spilled recording held whole after all; null when its bytes cannot be read back.
std::shared_ptr<const TuneRecording> ReadSpilled(const TuneRecording& spilled, const RecordingCache::SpilledBytes& read) {
    std::string data(spilled.BlockEnds().empty() ? 0 : spilled.BlockEnds().back(), '\0');
    if (!read(0, data.data(), data.size())) return nullptr;
    std::optional<TuneRecording> whole = TuneRecording::FromParts(spilled.Frames(), spilled.BlockEnds(), std::move(data));
    return whole ? std::make_shared<const TuneRecording>(std::move(*whole)) : nullptr;
}
}  // namespace

Sequencer::Sequencer(std::optional<std::string> soundfont, int sampleRate, std::size_t recordingBudgetBytes,
                     std::filesystem::path cacheFolder, SoundfontChoice choose)
    : soundfont_(std::move(soundfont)),
      choose_(std::move(choose)),
      sampleRate_(sampleRate),
      recordingBudgetBytes_(recordingBudgetBytes),
      cache_(std::move(cacheFolder), recordingBudgetBytes) {
    if (soundfont_) worker_ = std::thread([this] { Work(); });
}

Sequencer::~Sequencer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    tunes_.clear();  // their players go before the synthesiser
}

bool Sequencer::RecordingWanted() const {
    return !recorderFailed_ && !musicOff_ &&
           std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->RecordingPending(); });
}

bool Sequencer::DropWanted() const {
    return std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->RecordingDroppable(); });
}

int Sequencer::RecorderLoads() {
    std::lock_guard lock(mutex_);
    return recorderLoads_;
}

bool Sequencer::LiveSynthesiserWanted() const {
    return !synth_ && !liveLoadFailed_ &&
           std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return !entry.second->Recordable(); });
}

bool Sequencer::MustWait() const {
    if (quit_) return false;
    return std::any_of(tunes_.begin(), tunes_.end(), [this](const auto& entry) {
        const Tune& tune = *entry.second;
        if (tune.WaitsForRecording()) return !recorderFailed_ && !musicOff_;
        return tune.Playing() && !tune.Recordable() && !synth_ && !liveLoadFailed_;
    });
}

void Sequencer::Work() {
    std::unique_ptr<Synthesiser> recorder;
    bool recordedOne = false;  // the recorder has recorded a tune
    // The soundfont a synthesiser loads, chosen in full the first time one is needed: a run
    // that finds every tune in the cache never reads the soundfont at all.
    std::optional<std::optional<std::string>> chosen;
    const auto font = [&]() -> const std::optional<std::string>& {
        if (!chosen) chosen = choose_ ? choose_() : soundfont_;
        return *chosen;
    };
    const auto loadFailed = [&] {
        if (font())
            std::fprintf(stderr, "Emberquiver: the soundfont %s does not load; the music stays silent\n", font()->c_str());
        else
            std::fprintf(stderr, "Emberquiver: no soundfont loads (give one with --soundfont or EMBERQUIVER_SOUNDFONT); "
                                 "the music stays silent\n");
    };
    const auto load = [&] { return font() ? Synthesiser::Load(*font(), sampleRate_) : nullptr; };
    // The soundfont's size and time, which the cached recordings name.
    std::string identity = SoundfontIdentity(*soundfont_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return quit_ || LiveSynthesiserWanted() || RecordingWanted() || DropWanted() || recorder; });
        if (quit_) return;
        if (DropWanted()) {
            std::vector<std::shared_ptr<const TuneRecording>> dropped;
            for (auto& [alias, tune] : tunes_)
                if (tune->RecordingDroppable()) dropped.push_back(tune->TakeRecording());
            lock.unlock();
            dropped.clear();
            malloc_trim(0);  // a recording freed here may lie in a heap that would keep it
            lock.lock();
            continue;
        }
        if (LiveSynthesiserWanted()) {
            lock.unlock();
            std::unique_ptr<Synthesiser> synth = load();
            lock.lock();
            if (!synth) loadFailed();
            liveLoadFailed_ = !synth;
            synth_ = std::move(synth);
            if (synth_)
                for (auto& [alias, tune] : tunes_) tune->Attach(*synth_);
            changed_.notify_all();
            continue;
        }
        if (!RecordingWanted()) {
            // Every tune is recorded: the soundfont's presets and samples are needed no more.
            lock.unlock();
            recorder.reset();
            recordedOne = false;
            // The freed soundfont lies in this thread's own heap, which would keep it.
            malloc_trim(0);
            lock.lock();
            continue;
        }
        // A tune that is waited for goes first; but a recorder's first recording is of the tune
        // opened first, whenever the worker comes to it. What a recorder records depends a
        // little on what it recorded before, so the order is kept from one run to the next
        // instead of following how far the game's loading got before the worker looked.
        Tune* next = nullptr;
        for (auto& [alias, tune] : tunes_) {
            if (!tune->RecordingPending()) continue;
            const bool first = next == nullptr || (recordedOne ? tune->Playing() && !next->Playing()
                                                               : tune->OpenOrder() < next->OpenOrder());
            if (first) next = tune.get();
        }
        const std::string midi = next->Midi();
        const std::int64_t lengthMs = next->LengthMs();
        const bool playing = next->Playing();
        lock.unlock();
        RecordingKey key{identity, midi, sampleRate_};
        // A tune that does not play yet is only looked for: read at the start it would be
        // let go at once, and its file is read (and checked) when it plays.
        if (!playing && cache_.Has(key)) {
            lock.lock();
            for (auto& [alias, tune] : tunes_)
                if (tune->RecordingPending() && !tune->Playing() && tune->Midi() == midi) tune->MarkStored();
            changed_.notify_all();
            continue;
        }
        std::shared_ptr<const TuneRecording> recording = cache_.Load(key);
        if (!recording && font() && *font() != *soundfont_) {
            // The first readable candidate does not load: the tunes are kept under the one that does.
            key.soundfont = identity = SoundfontIdentity(*font());
            recording = cache_.Load(key);
        }
        bool stored = recording != nullptr;
        bool storedOnly = false;  // recorded into the cache and not held
        bool recorderMissing = false;
        bool loaded = false;
        if (!recording) {
            // One recorder records the tunes in turn: what it sounds depends a little on what
            // it sounded before (the chorus, the order of its voices).
            if (!recorder) {
                recorder = load();
                recorderMissing = !recorder;
                loaded = true;
            }
            // A tune that does not play yet goes straight to its cache file.
            const std::unique_ptr<NamelessFile> scratch =
                Scratch(playing || !recorder ? std::filesystem::path() : cache_.Folder());
            if (scratch) {
                recording = RecordTune(*recorder, midi, lengthMs, sampleRate_, false,
                                       [&scratch](std::string_view block) { return scratch->Append(block); });
                if (recording && recording->Spilled()) {
                    const auto read = [&scratch](std::uint64_t at, char* into, std::size_t size) {
                        return scratch->ReadAt(at, into, size);
                    };
                    storedOnly = cache_.SaveSpilled(key, *recording, read);
                    // Not kept in the cache: it is held after all, read back from the scratch.
                    recording = storedOnly ? nullptr : ReadSpilled(*recording, read);
                } else {
                    recording = nullptr;
                }
            }
            // Without a scratch, or with one that failed (a full disk), it is recorded in memory.
            if (!storedOnly && !recording && recorder) {
                recording = RecordTune(*recorder, midi, lengthMs, sampleRate_, true);
                if (recording) stored = cache_.Save(key, *recording);
            }
            recordedOne = recordedOne || recorder != nullptr;
        }
        lock.lock();
        if (loaded) ++recorderLoads_;
        if (recorderMissing) {
            loadFailed();
            recorderFailed_ = true;
        }
        // The tune may have been closed meanwhile; one opened again from the same bytes takes it.
        for (auto& [alias, tune] : tunes_) {
            if (!tune->RecordingPending() || tune->Midi() != midi) continue;
            if (storedOnly)
                tune->MarkStored();  // read from the cache when it plays
            else if (recording)
                tune->SetRecording(recording, stored);
            else
                tune->RecordingFailed();
        }
        changed_.notify_all();
    }
}

void Sequencer::WaitForRecordings() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return quit_ || !RecordingWanted(); });
}

void Sequencer::SetMusicOff(bool off) {
    {
        std::lock_guard lock(mutex_);
        musicOff_ = off;
    }
    changed_.notify_all();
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
    std::unique_ptr<Tune> tune = Tune::Open(command.path, sampleRate_, recordingBudgetBytes_, &problem);
    if (!tune) {
        if (!problem.empty()) NameOnce(command.path, problem);
        return false;
    }
    if (!soundfont_) return false;
    std::lock_guard lock(mutex_);
    tune->SetOpenOrder(++opens_);
    const bool opened = tunes_.emplace(command.alias, std::move(tune)).second;
    changed_.notify_all();
    return opened;
}

bool Sequencer::Close(const std::string& alias) {
    std::unique_ptr<Tune> closing;
    std::lock_guard lock(mutex_);
    const auto found = tunes_.find(alias);
    if (found == tunes_.end()) return false;
    closing = std::move(found->second);
    tunes_.erase(found);
    if (lastStarted_ == closing.get()) lastStarted_ = nullptr;
    if (synth_ && closing->Live() && !BankTakenByOther(*closing)) synth_->Silence(closing->Bank());  // it stops at once
    changed_.notify_all();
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
        return entry.second.get() != &tune && entry.second->Bank() == tune.Bank() && entry.second->Live();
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
        changed_.notify_all();  // the worker records a tune that is waited for first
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

bool Sequencer::SoundingLive() {
    std::lock_guard lock(mutex_);
    return std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->Live(); });
}

void Sequencer::AdvanceUnheard(std::int64_t frames) {
    std::lock_guard lock(mutex_);
    for (auto& [alias, tune] : tunes_)
        for (std::int64_t left = frames; left > 0;) {
            const int step = static_cast<int>(std::min<std::int64_t>(left, 1 << 20));
            tune->Advance(step);
            left -= step;
        }
    if (DropWanted()) changed_.notify_all();
}

void Sequencer::RenderAdd(float* out, int frames) {
    std::unique_lock lock(mutex_);
    // A tune's first pass waits for its recording (or for the live synthesiser), so that no
    // note of its start is lost.
    changed_.wait(lock, [this] { return !MustWait(); });
    const bool live = std::any_of(tunes_.begin(), tunes_.end(), [](const auto& entry) { return entry.second->Live(); });
    if (live && synth_) {
        if (scratch_.size() < static_cast<std::size_t>(2 * frames)) scratch_.resize(static_cast<std::size_t>(2 * frames));
        fluid_synth_write_float(synth_->Get(), frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
        for (int i = 0; i < 2 * frames; ++i) out[i] += scratch_[static_cast<std::size_t>(i)];
    }
    for (auto& [alias, tune] : tunes_) tune->AddRecorded(out, frames);
    bool fell = false;
    for (auto& [alias, tune] : tunes_) {
        if (tune->Advance(frames) && synth_ && !BankTakenByOther(*tune)) synth_->Silence(tune->Bank());
        fell = fell || tune->RecordingDroppable();
    }
    if (fell) changed_.notify_all();  // the worker lets the silent tune's recording go
}
#endif
