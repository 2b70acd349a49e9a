// SPDX-License-Identifier: MIT
// The audio of the Linux build: FluidSynth tunes and SDL effects in one mix on one device.
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

bool StartDevice(MixedAudio& audio, bool verbose) {
    if (verbose) return audio.StartDevice();
    const QuietStandardError quiet;
    return audio.StartDevice();
}
}  // namespace

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options) {
    QuietSynthesiserLog(options.verbose);
    const char* setting = std::getenv("EMBERQUIVER_SOUNDFONT");
    const char* given = options.soundfont.c_str();
    std::optional<std::string> soundfont =
        ChooseSoundfont(SoundfontCandidates(given, setting), GivenSoundfonts(given, setting),
                        [](const std::string& line) { std::fprintf(stderr, "Emberquiver: %s\n", line.c_str()); });
    if (!soundfont)
        std::fprintf(stderr,
                     "Emberquiver: no soundfont found (give one with --soundfont or EMBERQUIVER_SOUNDFONT); "
                     "the music stays silent\n");
    // The tunes recorded by an earlier run are read from the player's cache instead.
    auto audio = std::make_unique<MixedAudio>(std::move(soundfont), MixedAudio::kSampleRate,
                                              Sequencer::kRecordingBudgetBytes, RecordingCacheFolder());
    if (!StartDevice(*audio, options.verbose)) std::fprintf(stderr, "Emberquiver: no audio device, not even SDL's dummy driver\n");
    return audio;
}
#endif
