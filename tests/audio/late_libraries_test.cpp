// SPDX-License-Identifier: MIT
// SDL and FluidSynth come into the process with the first call of one of their functions,
// and what must be set in them before anything else (FluidSynth's log) is set as they load.
// A program of its own, whose one test nothing else may have called either library before.
#include <SDL.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "audio/soundfont.h"
#include "libraries/late_libraries.h"
#include "support/temp_folder.h"

namespace {
bool Mapped(const char* file) {
    struct Search {
        const char* file;
        bool found;
    } search{file, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->file) != nullptr) s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

int hooksRun = 0;
bool loadedInHook = false;
}  // namespace

// One story in one process, as the game lives it: neither library is there at the start;
// SDL comes with its first call; FluidSynth, quieted and hooked before, comes with its
// first call, runs the hook once as it loads, and its log says nothing of a bad soundfont.
TEST(LateLibraries, EachComesWithItsFirstCallSetUpAsItLoads) {
    EXPECT_FALSE(IsLoaded(LateLibrary::Sdl));
    EXPECT_FALSE(IsLoaded(LateLibrary::FluidSynth));
    EXPECT_FALSE(Mapped("libSDL2"));
    EXPECT_FALSE(Mapped("libfluidsynth"));

    EXPECT_EQ(SDL_strcmp("dummy", "dummy"), 0);
    EXPECT_TRUE(IsLoaded(LateLibrary::Sdl));
    EXPECT_TRUE(Mapped("libSDL2"));
    EXPECT_FALSE(IsLoaded(LateLibrary::FluidSynth));

    QuietSynthesiserLog(false);
    WhenLoaded(LateLibrary::FluidSynth, [](void* handle) {
        ++hooksRun;
        loadedInHook = handle != nullptr && dlsym(handle, "new_fluid_synth") != nullptr;
    });
    EXPECT_EQ(hooksRun, 0);
    EXPECT_FALSE(Mapped("libfluidsynth"));
    TempFolder folder("late-libraries");
    const std::string bogus = folder.Write("Bogus.sf2", "RIFF and nothing a synthesiser could play");
    testing::internal::CaptureStderr();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = new_fluid_synth(settings);
    const int loaded = fluid_synth_sfload(synth, bogus.c_str(), 1);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded, FLUID_FAILED);
    EXPECT_TRUE(IsLoaded(LateLibrary::FluidSynth));
    EXPECT_TRUE(Mapped("libfluidsynth"));
    EXPECT_EQ(hooksRun, 1);
    EXPECT_TRUE(loadedInHook);

    WhenLoaded(LateLibrary::FluidSynth, [](void*) { ++hooksRun; });  // loaded: at once
    EXPECT_EQ(hooksRun, 2);
    delete_fluid_settings(new_fluid_settings());  // no hook runs again
    EXPECT_EQ(hooksRun, 2);
}
