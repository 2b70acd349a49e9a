// The audio of the Linux build: FluidSynth tunes and SDL effects in one mix on one device.
#ifndef _WIN32
#include <cstdio>
#include <cstdlib>

#include "audio_system.h"
#include "mixed_audio.h"
#include "soundfont.h"

// Takes the soundfont from the command-line option or the environment setting, then builds the mix
// whether or not a soundfont or a device is found, so the caller always gets a system that accepts
// commands.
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
    // With no soundfont the sequencer refuses every open, so the mix is built anyway and the tunes
    // simply stay silent.
    auto audio = std::make_unique<MixedAudio>(std::move(soundfont));
    // A missing device is reported but not fatal: the system still takes commands, and only
    // nothing pulls the mix.
    if (!audio->StartDevice()) std::fprintf(stderr, "Emberquiver: no audio device, not even SDL's dummy driver\n");
    return audio;
}
#endif
