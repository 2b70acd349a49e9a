// SPDX-License-Identifier: MIT
// The media control of this platform: the sequencer that opens tunes under aliases and
// plays, stops, closes and measures them on command. Commands come from the game's thread
// and are answered at once; a worker thread of its own loads the synthesiser and records
// the tunes, and rendering runs on the audio thread.
#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ports/ports.h"
#include "ports/media_command.h"
#include "recording_cache.h"
#include "synthesiser.h"
#include "tune.h"

class Sequencer : public MediaControl {
public:
    // About 90 s of a tune: the game's own tunes are all recorded; a long tune dropped in by
    // a player is played live instead.
    static constexpr std::size_t kRecordingBudgetBytes = 8u << 20;

    // Without a soundfont every open fails and the game is silent. Each tune opened is
    // recorded in the background, on a synthesiser that is freed once every tune is.
    // With a `cacheFolder`, a tune recorded once is kept there for later runs, and one found
    // there is read instead of recorded; a recording kept there is let go while its tune is
    // silent, and read again when it plays.
    // `choose`, when given, makes the soundfont's full choice (a synthesiser loads it) on the
    // worker the first time a synthesiser is needed; until then `soundfont` is only the first
    // candidate that is a readable file, which names the cached recordings.
    using SoundfontChoice = std::function<std::optional<std::string>()>;
    Sequencer(std::optional<std::string> soundfont, int sampleRate, std::size_t recordingBudgetBytes = kRecordingBudgetBytes,
              std::filesystem::path cacheFolder = {}, SoundfontChoice choose = {});
    ~Sequencer() override;

    bool Send(const std::string& command, std::string& reply) override;
    // Adds the sound of every tune that is playing or fading out. A tune played before the
    // synthesiser has loaded waits here for it, not on the game's thread.
    void RenderAdd(float* out, int frames);
    // Whether any tune is playing or still ringing.
    bool Sounding();
    // Whether a tune sounds through the live synthesiser, which only moves on as it renders.
    bool SoundingLive();
    // `frames` of time have passed with nothing rendered: the recorded tunes move on as if heard.
    void AdvanceUnheard(std::int64_t frames);
    // Waits until every tune opened so far is recorded (or cannot be); for tests and benchmarks.
    void WaitForRecordings();
    // While the music is off no tune is recorded, nor waited for: a game played without
    // music never loads the synthesiser. A tune played meanwhile moves on in silence.
    void SetMusicOff(bool off);
    // How many times a synthesiser was loaded to record with; for tests.
    int RecorderLoads();

private:
    bool Open(const MediaCommand& command);
    bool Close(const std::string& alias);
    bool Apply(const MediaCommand& command, std::string& reply);
    void Work();
    bool RecordingWanted() const;
    bool DropWanted() const;
    bool LiveSynthesiserWanted() const;
    bool MustWait() const;
    int BankFor(const Tune& tune) const;
    bool BankTakenByOther(const Tune& tune) const;
    void NameOnce(const std::string& path, const std::string& problem);

    std::optional<std::string> soundfont_;
    SoundfontChoice choose_;
    int sampleRate_;
    std::size_t recordingBudgetBytes_;
    RecordingCache cache_;
    std::string soundfontIdentity_;
    int recorderLoads_ = 0;
    std::uint64_t opens_ = 0;  // tunes opened so far, which numbers each in turn
    std::mutex mutex_;
    std::condition_variable changed_;  // a tune opened or played, a recording done, a load done
    // The live synthesiser plays the tunes too long to record; loaded when one is opened.
    std::unique_ptr<Synthesiser> synth_;
    bool liveLoadFailed_ = false;
    bool recorderFailed_ = false;
    bool musicOff_ = false;
    bool quit_ = false;
    std::map<std::string, std::unique_ptr<Tune>> tunes_;
    const Tune* lastStarted_ = nullptr;
    std::vector<float> scratch_;
    std::set<std::string> named_;  // tunes already said to be unplayable
    std::thread worker_;  // last: it may touch everything above
};
