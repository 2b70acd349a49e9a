// The media control of this platform: the sequencer that opens tunes under aliases and
// plays, stops, closes and measures them on command. Commands come from the game's thread,
// rendering from the audio thread.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ports/ports.h"
#include "ports/media_command.h"
#include "tune.h"

class Sequencer : public MediaControl {
public:
    // Without a soundfont every open fails and the game is silent.
    Sequencer(std::optional<std::string> soundfont, int sampleRate);
    ~Sequencer() override;

    bool Send(const std::string& command, std::string& reply) override;
    // Adds the sound of every tune that is playing or fading out.
    void RenderAdd(float* out, int frames);

private:
    bool Open(const MediaCommand& command);
    bool Close(const std::string& alias);
    bool Apply(const MediaCommand& command, std::string& reply);

    std::optional<std::string> soundfont_;
    int sampleRate_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Tune>> tunes_;
    std::vector<float> scratch_;
};
