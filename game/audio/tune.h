// SPDX-License-Identifier: MIT
// One opened tune: a MIDI file played on one bank of the shared synthesiser's channels, so
// that a tune reaching its end or being restarted never disturbs the sound of another.
// A tune that fits the recording budget is rendered once, whole with its end's release,
// and every pass then plays that recording; only a longer one is played live, each time.
// Its position counts the frames it has played, with or without sound.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi_file.h"
#include "packed_recording.h"
#include "synthesiser.h"

// A tune's whole pass as 16-bit stereo frames, packed, at a full scale of
// kRecordingFullScale: the synthesiser's loudest chords pass 1.0 a little, and the mix's
// limiter bends them later.
using TuneRecording = PackedRecording;
inline constexpr float kRecordingFullScale = 2.0f;

class Tune {
public:
    // nullptr when the file is missing or not MIDI; for a file that was read but cannot be
    // played, `problem` says why (it stays empty when the file could not be read). A tune
    // whose recording would pass `recordingBudgetBytes` is always played live, so memory never
    // grows with a tune's length.
    static std::unique_ptr<Tune> Open(const std::string& path, int sampleRate, std::size_t recordingBudgetBytes,
                                      std::string* problem = nullptr);
    ~Tune();
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;

    // Plays from the start on `bank`: from the recording when there is one, else live on
    // `synth`, else silently (the position still moving).
    void PlayFromStart(Synthesiser* synth, int bank);
    void Stop(Synthesiser* synth);  // holds the position; the notes are let go
    // The live synthesiser has come: a live tune that is playing starts to sound.
    void Attach(Synthesiser& synth);
    std::int64_t LengthMs() const { return lengthMs_; }
    std::int64_t PositionMs() const;
    bool Playing() const { return state_ == State::Playing; }
    bool Sounding() const { return Playing() || tailFrames_ > 0 || joinFrames_ > 0; }
    int Bank() const { return bank_; }
    // The synthesiser has rendered `frames` more frames (or that much time has passed
    // unheard). True when a live tune's release has just run out, so that its bank may be
    // silenced.
    bool Advance(int frames);

    // The recording: whether this tune gets one, has one, and playing it.
    bool Recordable() const { return recordable_; }
    bool Recorded() const { return recording_ != nullptr; }
    // Sounds through the synthesiser now (a live pass or its release).
    bool Live() const { return live_ && Sounding(); }
    // Whether it waits for its recording to sound at all. A recording kept in the cache is
    // let go while the tune is silent, and read again when it plays.
    bool RecordingPending() const { return recordable_ && !recording_ && !recordingFailed_ && (!stored_ || Playing()); }
    bool WaitsForRecording() const { return Playing() && RecordingPending(); }
    bool RecordingDroppable() const { return recording_ != nullptr && stored_ && !Sounding(); }
    void DropRecording() { SetRecording(nullptr, stored_); }
    // Its recording is in the cache, to be read when it plays.
    void MarkStored() { stored_ = true; }
    const std::string& Midi() const { return midi_; }
    // Its place among the tunes opened, which the recorder's first recording follows.
    std::uint64_t OpenOrder() const { return openOrder_; }
    void SetOpenOrder(std::uint64_t order) { openOrder_ = order; }
    // `stored`: the recording is in the cache, where it can be read again.
    void SetRecording(std::shared_ptr<const TuneRecording> recording, bool stored = false);
    // Gives up the recording for the caller to free (the audio thread should not).
    std::shared_ptr<const TuneRecording> TakeRecording() {
        auto taken = recording_;
        DropRecording();
        return taken;
    }
    void RecordingFailed() { recordingFailed_ = true; }
    // Adds the next `frames` of the recorded pass (none for a live tune); call before Advance.
    void AddRecorded(float* out, int frames);

private:
    enum class State { Idle, Playing, Stopped, Ended };
    Tune(std::string midi, std::int64_t lengthMs, int sampleRate, bool recordable);
    bool StartPlayer(Synthesiser& synth);
    void DropPlayer();
    static int Forward(void* self, fluid_midi_event_t* event);

    std::string midi_;  // the file's bytes: every restart builds a fresh player from them
    std::uint64_t openOrder_ = 0;
    std::int64_t lengthMs_;
    int sampleRate_;
    bool recordable_;
    bool recordingFailed_ = false;
    bool stored_ = false;
    std::shared_ptr<const TuneRecording> recording_;
    std::optional<TuneRecording::Reader> reader_, joinReader_;  // the pass heard, and the one fading under it
    bool live_ = false;  // this pass plays on the synthesiser
    fluid_synth_t* synth_ = nullptr;  // the synthesiser the player sends to
    fluid_player_t* player_ = nullptr;
    int bank_ = 0;
    State state_ = State::Idle;
    std::int64_t playedFrames_ = 0;
    std::int64_t cursor_ = 0;      // the frame of the recording heard next
    std::int64_t tailFrames_ = 0;  // frames still rendered after a stop or the end, for the release
    std::int64_t stopFrames_ = 0;  // a recorded pass that was stopped fades out over this
    // A recorded pass restarted while it still sounds fades out under the new start.
    std::int64_t joinCursor_ = 0;
    std::int64_t joinFrames_ = 0;
    float joinGain_ = 0.0f;
};

// The whole pass of `midi` as it sounds alone on a fresh bank of `synth`: `lengthMs`, then
// the release of what still rings at the end. Empty when the player cannot start. With
// `reserved`, the packed bytes go into room taken once for the worst case and never trimmed
// (see PackedRecording::Reserve), so that they are never copied while the tune is recorded.
// With `spill`, the packed blocks go to it as they are made instead (see
// PackedRecording::SpillTo).
std::shared_ptr<const TuneRecording> RecordTune(Synthesiser& synth, const std::string& midi, std::int64_t lengthMs,
                                                int sampleRate, bool reserved = false,
                                                TuneRecording::Sink spill = {});
// How many bytes the recording of a tune of `lengthMs` would take unpacked: the budget's
// measure, which the packed one never passes.
std::size_t RecordingBytes(std::int64_t lengthMs, int sampleRate);
