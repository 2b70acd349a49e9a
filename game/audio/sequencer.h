// SPDX-License-Identifier: MIT
// The media control of this platform: the sequencer that opens tunes under aliases and
// plays, stops, closes and measures them on command. Commands come from the game's thread
// and are answered at once; the synthesiser loads on a thread of its own, and rendering
// runs on the audio thread.
#pragma once
#include <atomic>
#include <condition_variable>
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
#include "synthesiser.h"
#include "tune.h"

class Sequencer : public MediaControl {
public:
    // Without a soundfont every open fails and the game is silent. The soundfont starts
    // loading now, in the background.
    Sequencer(std::optional<std::string> soundfont, int sampleRate);
    ~Sequencer() override;

    bool Send(const std::string& command, std::string& reply) override;
    // Adds the sound of every tune that is playing or fading out. A tune played before the
    // synthesiser has loaded waits here for it, not on the game's thread.
    void RenderAdd(float* out, int frames);
    // Whether any tune is playing or still ringing.
    bool Sounding();

private:
    bool Open(const MediaCommand& command);
    bool Close(const std::string& alias);
    bool Apply(const MediaCommand& command, std::string& reply);
    void LoadSynthesiser();
    void WaitForSynthesiser();
    int BankFor(const Tune& tune) const;
    bool BankTakenByOther(const Tune& tune) const;
    void NameOnce(const std::string& path, const std::string& problem);

    std::optional<std::string> soundfont_;
    int sampleRate_;
    std::mutex mutex_;
    std::unique_ptr<Synthesiser> synth_;  // null until loaded, and for good if it fails
    std::map<std::string, std::unique_ptr<Tune>> tunes_;
    const Tune* lastStarted_ = nullptr;
    std::vector<float> scratch_;
    std::set<std::string> named_;  // tunes already said to be unplayable

    std::mutex loadMutex_;
    std::condition_variable loaded_;
    std::atomic<bool> ready_{false};       // the load has finished, well or not
    std::atomic<bool> playAsked_{false};   // some tune was played
    std::thread loader_;                   // last: it may touch everything above
};
