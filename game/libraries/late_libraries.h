// SPDX-License-Identifier: MIT
// SDL 2 and FluidSynth are loaded at the first call of one of their functions rather than
// with the program: together with what they link (the sound servers, the sample-file
// codecs, the display libraries of SDL) they are some forty libraries, a quarter of the
// time from the start to the title, and a run with its tunes cached and no sound yet
// needs neither before the title is up. Their functions keep their own names and
// declarations (this layer defines them), so the code that calls them does not change.
#pragma once

enum class LateLibrary { Sdl, FluidSynth };

// Runs `hook` with the library's handle (for dlsym) once the library is loaded: at once when
// it is, otherwise right after it loads, before any of its functions is called.
void WhenLoaded(LateLibrary library, void (*hook)(void* handle));

// Whether the library has been loaded in this process.
bool IsLoaded(LateLibrary library);
