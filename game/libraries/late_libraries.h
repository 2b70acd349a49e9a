// SPDX-License-Identifier: MIT
// SDL 2 and FluidSynth are loaded at the first call of one of their functions rather than
// with the program: with what they link (the sound servers, the sample-file codecs, SDL's
// display libraries) they are forty of the program's ninety libraries and about half of
// the system loader's time before main (measured: 20 ms down to 12), and the window does
// not need them before its clock starts. Their functions keep their own names and
// declarations (this layer defines them), so the code that calls them does not change.
#pragma once

enum class LateLibrary { Sdl, FluidSynth };

// Runs `hook` with the library's handle once the library is loaded: at once when it is,
// otherwise right after it loads, before any of its functions is called. The hook reaches
// the library through dlsym on the handle only: its functions here would wait for the load.
void WhenLoaded(LateLibrary library, void (*hook)(void* handle));

// Whether the library has been loaded in this process.
bool IsLoaded(LateLibrary library);
