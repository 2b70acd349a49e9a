// SPDX-License-Identifier: MIT
// The audio of the Linux build: FluidSynth tunes and SDL effects in one mix on one device.
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "audio_system.h"
#include "mixed_audio.h"
#include "recording_cache.h"
#include "soundfont.h"

namespace {
// The libraries under SDL (the ALSA library above all) print their complaints straight to
// standard error, a dozen lines when there is no sound card; while the device opens, that
// output goes nowhere. The game's own line about a missing device follows afterwards.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

class CardAudio final : public MixedAudio {
public:
    template <typename... Arguments>
    explicit CardAudio(bool verbose, Arguments&&... arguments)
        : MixedAudio(std::forward<Arguments>(arguments)...), verbose_(verbose) {}

    void OpenDevice() override {
        bool started = false;
        if (verbose_) {
            started = StartDevice();
        } else {
            const QuietStandardError quiet;
            started = StartDevice();
        }
        if (!started) std::fprintf(stderr, "Emberquiver: no audio device, not even SDL's dummy driver\n");
    }

private:
    bool verbose_;
};
}  // namespace

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options) {
    QuietSynthesiserLog(options.verbose);
    const char* setting = std::getenv("EMBERQUIVER_SOUNDFONT");
    const char* given = options.soundfont.c_str();
    const auto report = [](const std::string& line) { std::fprintf(stderr, "Emberquiver: %s\n", line.c_str()); };
    // Only the files are looked at before the title: a synthesiser's load of the soundfont
    // costs the start tens of milliseconds and megabytes, and a run that finds its tunes in
    // the cache never needs it. The full choice runs on the sequencer's worker when a
    // synthesiser is first needed, among the candidates that are readable files.
    const std::vector<std::string> candidates = SoundfontCandidates(given, setting);
    const std::size_t givenCount = GivenSoundfonts(given, setting);
    std::vector<std::string> readable;
    std::size_t givenReadable = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (const auto problem = SoundfontFileProblem(candidates[i])) {
            if (i < givenCount) report("soundfont " + candidates[i] + ": " + *problem + "; trying the next one");
            continue;
        }
        readable.push_back(candidates[i]);
        if (i < givenCount) ++givenReadable;
    }
    std::optional<std::string> soundfont;
    if (readable.empty())
        std::fprintf(stderr,
                     "Emberquiver: no soundfont found (give one with --soundfont or EMBERQUIVER_SOUNDFONT); "
                     "the music stays silent\n");
    else
        soundfont = readable.front();
    const auto choose = [readable, givenReadable, report] { return ChooseSoundfont(readable, givenReadable, report); };
    // The tunes recorded by an earlier run are read from the player's cache instead.
    return std::make_unique<CardAudio>(options.verbose, std::move(soundfont), MixedAudio::kSampleRate,
                                       Sequencer::kRecordingBudgetBytes, RecordingCacheFolder(), choose);
}
#endif
