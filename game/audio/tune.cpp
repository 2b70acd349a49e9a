// SPDX-License-Identifier: MIT
// A tune on the shared synthesiser. The player runs on the synthesiser's sample clock, so
// time moves exactly as far as the audio that was rendered, device or not. A restart builds
// a new player: seeking the old one back to 0 drops the notes that start on the very first
// tick. The player's events pass through Forward, which moves them to the tune's bank.
// A recorded tune plays its recording instead, on the same clock, and the synthesiser is
// not asked for anything.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "tune.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "midi_file.h"
#include "ports/regular_file.h"

namespace {
constexpr double kStopReleaseS = 0.3;   // let stopped notes fade instead of clicking off
constexpr double kEndReleaseS = 1.5;    // the held chord at the end of a tune rings out
constexpr int kChannelsPerBank = 16;
// A recorded pass restarted while it still sounds fades out over this instead of stopping
// dead: a cut in the middle of a wave is a click.
constexpr double kJoinS = 0.005;
constexpr int kRecordBlock = 512;

std::int64_t EndFrame(std::int64_t lengthMs, int sampleRate) { return (lengthMs * sampleRate + 999) / 1000; }
std::int64_t ReleaseFrames(int sampleRate) { return static_cast<std::int64_t>(kEndReleaseS * sampleRate); }
}  // namespace

std::size_t RecordingBytes(std::int64_t lengthMs, int sampleRate) {
    return static_cast<std::size_t>(EndFrame(lengthMs, sampleRate) + ReleaseFrames(sampleRate)) * 2 * sizeof(std::int16_t);
}

std::shared_ptr<const TuneRecording> RecordTune(Synthesiser& synth, const std::string& midi, std::int64_t lengthMs,
                                                int sampleRate, bool reserved, TuneRecording::Sink spill) {
    synth.Reset(0);
    fluid_player_t* player = new_fluid_player(synth.Get());
    if (player == nullptr) return nullptr;
    if (fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return nullptr;
    }
    const std::int64_t end = EndFrame(lengthMs, sampleRate);
    const std::int64_t total = end + ReleaseFrames(sampleRate);
    auto recording = std::make_shared<TuneRecording>();
    if (spill)
        recording->SpillTo(std::move(spill));
    else if (reserved)
        recording->Reserve(total);
    std::vector<float> block(2 * kRecordBlock);
    std::vector<std::int16_t> samples(2 * kRecordBlock);
    for (std::int64_t done = 0; done < total;) {
        // The player goes at the end, as a live pass drops it: what rings on is the release.
        if (player != nullptr && done >= end) {
            fluid_player_stop(player);
            delete_fluid_player(player);
            player = nullptr;
        }
        const int frames = static_cast<int>(std::min<std::int64_t>(kRecordBlock, (done < end ? end : total) - done));
        fluid_synth_write_float(synth.Get(), frames, block.data(), 0, 2, block.data(), 1, 2);
        for (int i = 0; i < 2 * frames; ++i) {
            const float scaled = std::clamp(block[static_cast<std::size_t>(i)] / kRecordingFullScale, -1.0f, 1.0f);
            samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(scaled * 32767.0f));
        }
        recording->Append(samples.data(), frames);
        done += frames;
    }
    recording->Finish(!reserved);
    if (player != nullptr) delete_fluid_player(player);
    synth.Silence(0);
    return recording;
}

std::unique_ptr<Tune> Tune::Open(const std::string& path, int sampleRate, std::size_t recordingBudgetBytes,
                                 std::string* problem) {
    if (problem) problem->clear();
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return nullptr;
    std::string midi = std::move(*bytes);
    const auto ms = MidiDurationMsOfBytes(midi);
    if (!ms) {
        if (problem) *problem = midi.empty() ? "an empty file" : "not a MIDI file, or one that plays longer than a day";
        return nullptr;
    }
    const std::int64_t lengthMs = std::llround(*ms);
    const bool recordable = RecordingBytes(lengthMs, sampleRate) <= recordingBudgetBytes;
    return std::unique_ptr<Tune>(new Tune(std::move(midi), lengthMs, sampleRate, recordable));
}

Tune::Tune(std::string midi, std::int64_t lengthMs, int sampleRate, bool recordable)
    : midi_(std::move(midi)),
      lengthMs_(lengthMs),
      sampleRate_(sampleRate),
      recordable_(recordable) {}

Tune::~Tune() { DropPlayer(); }

int Tune::Forward(void* self, fluid_midi_event_t* event) {
    const Tune& tune = *static_cast<const Tune*>(self);
    const int channel = fluid_midi_event_get_channel(event);
    fluid_midi_event_set_channel(event, channel + tune.bank_ * kChannelsPerBank);
    const int result = fluid_synth_handle_midi_event(tune.synth_, event);
    fluid_midi_event_set_channel(event, channel);  // the event stays the file's
    return result;
}

bool Tune::StartPlayer(Synthesiser& synth) {
    // A fresh start sounds nothing of what rang before on its bank.
    synth.Reset(bank_);
    synth_ = synth.Get();
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr || fluid_player_set_playback_callback(player_, &Tune::Forward, this) != FLUID_OK ||
        fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK) {
        DropPlayer();
        return false;
    }
    return true;
}

void Tune::DropPlayer() {
    if (player_ == nullptr) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void Tune::PlayFromStart(Synthesiser* synth, int bank) {
    DropPlayer();
    if (recording_ != nullptr && !live_ && Sounding()) {
        // Where the old pass stands now, and how loud, is where its fade starts.
        joinCursor_ = cursor_;
        joinGain_ = state_ == State::Stopped ? static_cast<float>(tailFrames_) / static_cast<float>(stopFrames_) : 1.0f;
        joinFrames_ = static_cast<std::int64_t>(kJoinS * sampleRate_);
    }
    if (live_ && synth != nullptr) synth->Reset(bank_);  // a live release still ringing stops as a fresh start would stop it
    bank_ = bank;
    live_ = recording_ == nullptr && !recordable_;
    if (live_ && synth != nullptr && !StartPlayer(*synth)) {
        state_ = State::Idle;
        live_ = false;
        return;
    }
    state_ = State::Playing;
    playedFrames_ = 0;
    cursor_ = 0;
    tailFrames_ = 0;
}

void Tune::Attach(Synthesiser& synth) {
    if (live_ && state_ == State::Playing && player_ == nullptr && !StartPlayer(synth)) state_ = State::Idle;
}

void Tune::SetRecording(std::shared_ptr<const TuneRecording> recording, bool stored) {
    stored_ = stored;
    recording_ = std::move(recording);
    reader_.reset();
    joinReader_.reset();
    if (recording_ != nullptr) {
        reader_.emplace(*recording_);
        joinReader_.emplace(*recording_);
    }
}

void Tune::Stop(Synthesiser* synth) {
    if (state_ != State::Playing) return;
    DropPlayer();
    if (live_ && synth != nullptr) synth->Release(bank_);
    state_ = State::Stopped;
    tailFrames_ = stopFrames_ = static_cast<std::int64_t>(kStopReleaseS * sampleRate_);
}

void Tune::AddRecorded(float* out, int frames) {
    if (recording_ == nullptr || live_) return;
    const std::int64_t size = recording_->Frames();
    constexpr float kScale = kRecordingFullScale / 32767.0f;
    if (joinFrames_ > 0) {
        const float step = joinGain_ / static_cast<float>(kJoinS * sampleRate_);
        for (std::int64_t i = 0; i < std::min<std::int64_t>(frames, joinFrames_) && joinCursor_ + i < size; ++i) {
            const float gain = kScale * step * static_cast<float>(joinFrames_ - i);
            const std::int16_t* frame = joinReader_->At(joinCursor_ + i);
            out[2 * i] += gain * frame[0];
            out[2 * i + 1] += gain * frame[1];
        }
    }
    if (!Sounding() || state_ == State::Idle) return;
    const bool fading = state_ == State::Stopped;
    const std::int64_t count = std::min<std::int64_t>(fading ? std::min<std::int64_t>(frames, tailFrames_) : frames,
                                                      std::max<std::int64_t>(0, size - cursor_));
    // A block's frames lie in order: each run is read without a look at every frame.
    for (std::int64_t i = 0; i < count;) {
        int run = 0;
        const std::int16_t* frame = reader_->Run(cursor_ + i, run);
        const std::int64_t end = std::min<std::int64_t>(count, i + run);
        if (fading) {
            for (; i < end; ++i, frame += 2) {
                const float gain = kScale * static_cast<float>(tailFrames_ - i) / static_cast<float>(stopFrames_);
                out[2 * i] += gain * frame[0];
                out[2 * i + 1] += gain * frame[1];
            }
        } else {
            for (; i < end; ++i, frame += 2) {
                out[2 * i] += kScale * frame[0];
                out[2 * i + 1] += kScale * frame[1];
            }
        }
    }
}

std::int64_t Tune::PositionMs() const {
    return std::min(playedFrames_ * 1000 / sampleRate_, lengthMs_);
}

bool Tune::Advance(int frames) {
    if (joinFrames_ > 0) {
        joinCursor_ += frames;
        joinFrames_ = std::max<std::int64_t>(0, joinFrames_ - frames);
    }
    if (state_ != State::Playing) {
        if (tailFrames_ <= 0) return false;
        tailFrames_ -= frames;
        cursor_ += frames;
        return tailFrames_ <= 0 && live_;
    }
    playedFrames_ += frames;
    cursor_ += frames;
    if (playedFrames_ * 1000 / sampleRate_ < lengthMs_) return false;
    // At its end a tune stays at its end until it is played again.
    DropPlayer();
    state_ = State::Ended;
    tailFrames_ = static_cast<std::int64_t>(kEndReleaseS * sampleRate_);
    return false;
}
#endif
