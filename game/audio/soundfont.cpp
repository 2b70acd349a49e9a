// SPDX-License-Identifier: MIT
// The soundfont search: the player's choices first, then the fonts a Debian system installs.
#include "soundfont.h"

#include <filesystem>
#include <system_error>

#include "ports/regular_file.h"

#ifndef _WIN32
#include <dlfcn.h>
#include <fluidsynth.h>
#include <glib.h>
#include <malloc.h>

#include "libraries/late_libraries.h"
#endif

namespace {
bool Given(const char* value) { return value != nullptr && *value != '\0'; }

#ifndef _WIN32
void Discard(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// The one sure test: a synthesiser that loads it. Its instruments are read, not their
// samples, which the game's own synthesiser reads as its tunes need them.
bool SynthesiserLoads(const std::string& path) {
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return false;
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 1);  // it sounds nothing
    fluid_synth_t* synth = new_fluid_synth(settings);
    const bool loaded = synth != nullptr && fluid_synth_sfload(synth, path.c_str(), 0) != FLUID_FAILED;
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    // What was read only to be thrown away goes back.
    malloc_trim(0);
    return loaded;
}
#endif
}  // namespace

std::vector<std::string> SoundfontCandidates(const char* override) { return SoundfontCandidates(nullptr, override); }

std::vector<std::string> SoundfontCandidates(const char* commandLine, const char* setting) {
    std::vector<std::string> candidates;
    if (Given(commandLine)) candidates.emplace_back(commandLine);
    if (Given(setting)) candidates.emplace_back(setting);
    candidates.emplace_back("/usr/share/sounds/sf2/TimGM6mb.sf2");
    candidates.emplace_back("/usr/share/sounds/sf2/default-GM.sf2");
    return candidates;
}

std::size_t GivenSoundfonts(const char* commandLine, const char* setting) {
    return (Given(commandLine) ? 1 : 0) + (Given(setting) ? 1 : 0);
}

std::optional<std::string> SoundfontFileProblem(const std::string& path) {
    // Checked without blocking before the synthesiser opens it: a pipe would hold it forever.
    const std::error_code problem = CheckReadablePlainFile(NativePath(path));
    if (problem == std::errc::no_such_file_or_directory) return "not found";
    if (problem == std::errc::is_a_directory || problem.category() == FileFaultCategory())
        return "not a file";
    if (problem) return "cannot be read (" + problem.message() + ")";
    return std::nullopt;
}

std::optional<std::string> SoundfontProblem(const std::string& path) {
    if (auto problem = SoundfontFileProblem(path)) return problem;
#ifndef _WIN32
    if (!SynthesiserLoads(path)) return "not a soundfont the synthesiser can load";
#endif
    return std::nullopt;
}

std::optional<std::string> ChooseSoundfont(const std::vector<std::string>& candidates, std::size_t given,
                                           const SoundfontReport& report, const SoundfontCheck& check) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::optional<std::string> problem = check(candidates[i]);
        if (!problem) return candidates[i];
        if (i < given && report) report("soundfont " + candidates[i] + ": " + *problem + "; trying the next one");
    }
    return std::nullopt;
}

void QuietSynthesiserLog(bool verbose) {
#ifndef _WIN32
    if (verbose) return;
    // FluidSynth is loaded at its first call; its own messages are quieted as it loads.
    WhenLoaded(LateLibrary::FluidSynth, [](void* library) {
        const auto setLog = reinterpret_cast<decltype(&fluid_set_log_function)>(dlsym(library, "fluid_set_log_function"));
        if (setLog == nullptr) return;
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) setLog(level, nullptr, nullptr);
    });
    // The instrument-file library under it reports through GLib; a broken file makes it cry out.
    g_log_set_default_handler(Discard, nullptr);
#else
    (void)verbose;
#endif
}
