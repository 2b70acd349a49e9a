// SPDX-License-Identifier: MIT
// Each function the game calls in SDL 2 or FluidSynth, defined here with the library's own
// declaration: the first call loads the library and every function finds its own there
// once. A missing library ends the program as the system's loader would have, with its name.
#include "late_libraries.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
// One shared library, opened on first need: its handle is published once, after every hook queued
// before the load has run, and it stays open for the rest of the process.
class Library {
public:
    explicit Library(const char* file) : file_(file) {}

    void* Handle() {
        // Fast path once loaded: this acquire load pairs with the release store below, so a thread
        // that sees the handle also sees what the hooks did.
        if (void* handle = handle_.load(std::memory_order_acquire)) return handle;
        const std::lock_guard<std::mutex> hold(mutex_);
        // Checked again under the lock, so two threads making their first calls together open the
        // library once; the mutex already orders this read against the store, so relaxed is
        // enough.
        if (void* handle = handle_.load(std::memory_order_relaxed)) return handle;
        // RTLD_NOW resolves the library's symbols here, so an unresolvable one fails at load
        // rather than at a later call; RTLD_GLOBAL makes its symbols available to libraries opened
        // after it.
        void* handle = dlopen(file_, RTLD_NOW | RTLD_GLOBAL);
        if (handle == nullptr) Fail("cannot load");
        // Hooks run with mutex_ held and before the handle is published: a hook calling one of
        // this file's wrappers would reach Handle again and lock mutex_ a second time on the same
        // thread, so hooks must use dlsym on the handle they are given.
        for (const auto hook : hooks_) hook(handle);
        // Cleared so each queued hook runs once; WhenLoaded never queues after the load, because
        // it checks under this same lock.
        hooks_.clear();
        handle_.store(handle, std::memory_order_release);
        return handle;
    }

    void* Symbol(const char* name) {
        // Handle() loads the library if needed; dlsym on that handle searches the library and what
        // it depends on, not the program, so it finds the library's function rather than the
        // wrapper of the same name below.
        void* symbol = dlsym(Handle(), name);
        // A missing function ends the program, the message naming both the library file and the
        // function.
        if (symbol == nullptr) Fail(name);
        return symbol;
    }

    // The check and the queuing share mutex_ with Handle, so a hook cannot be queued just after
    // the queued hooks have run and then be lost.
    void WhenLoaded(void (*hook)(void*)) {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            if (handle_.load(std::memory_order_relaxed) == nullptr) {
                hooks_.push_back(hook);
                return;
            }
        }
        // Already loaded: the hook runs at once on this thread and outside the lock, so here it
        // may call the wrappers; Handle takes its fast path.
        hook(Handle());
    }

    bool Loaded() const { return handle_.load(std::memory_order_acquire) != nullptr; }

private:
    // dlerror reports the last dlopen or dlsym failure, and the message says "not found" when it
    // has none; _Exit ends at once with status 127, running no atexit handlers or static
    // destructors.
    [[noreturn]] void Fail(const char* what) const {
        const char* error = dlerror();
        std::fprintf(stderr, "Emberquiver: %s %s: %s\n", file_, what, error != nullptr ? error : "not found");
        std::_Exit(127);
    }

    // The pointer is kept as given, so the name must outlive this object.
    const char* file_;
    std::mutex mutex_;
    // Null until the load completes; written once, under mutex_.
    std::atomic<void*> handle_{nullptr};
    // Hooks queued before the load; touched only under mutex_.
    std::vector<void (*)(void*)> hooks_;
};

// Each Library is a function-local static, built on the first call and guarded by C++'s static
// initialisation if two threads arrive together; any value other than Sdl selects FluidSynth.
Library& Of(LateLibrary library) {
    static Library sdl(EMBERQUIVER_SDL_LIBRARY);
    static Library fluidSynth(EMBERQUIVER_FLUIDSYNTH_LIBRARY);
    return library == LateLibrary::Sdl ? sdl : fluidSynth;
}
}  // namespace

// Both forward to the matching Library and neither loads it; IsLoaded's answer can change as soon
// as another thread makes a first call.
void WhenLoaded(LateLibrary library, void (*hook)(void* handle)) { Of(library).WhenLoaded(hook); }

bool IsLoaded(LateLibrary library) { return Of(library).Loaded(); }

// The library's own function, looked up at its first call.
#define CALL_LATE(library, function, ...)                                                                \
    static const auto real = reinterpret_cast<decltype(&function)>(Of(library).Symbol(#function)); \
    return real(__VA_ARGS__)
// In each wrapper CALL_LATE keeps the library's function in a static of its own, looked up on the
// first call only; decltype(&function) gives that pointer the library's declared type, which the
// wrapper's definition shares.
#define SDL_CALL(function, ...) CALL_LATE(LateLibrary::Sdl, function, __VA_ARGS__)
#define FLUID_CALL(function, ...) CALL_LATE(LateLibrary::FluidSynth, function, __VA_ARGS__)

extern "C" {
// The first call of any SDL wrapper loads SDL: OpenGamepads calls SDL_SetHint before
// SDL_InitSubSystem, so when no SDL call has come earlier, the load happens there.
SDL_bool SDL_SetHint(const char* name, const char* value) { SDL_CALL(SDL_SetHint, name, value); }
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    SDL_CALL(SDL_SetHintWithPriority, name, value, priority);
}
int SDL_InitSubSystem(Uint32 flags) { SDL_CALL(SDL_InitSubSystem, flags); }
void SDL_QuitSubSystem(Uint32 flags) { SDL_CALL(SDL_QuitSubSystem, flags); }
const char* SDL_GetError(void) { SDL_CALL(SDL_GetError); }
int SDL_strcmp(const char* str1, const char* str2) { SDL_CALL(SDL_strcmp, str1, str2); }
int SDL_PollEvent(SDL_Event* event) { SDL_CALL(SDL_PollEvent, event); }
const char* SDL_GetCurrentAudioDriver(void) { SDL_CALL(SDL_GetCurrentAudioDriver); }
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    SDL_CALL(SDL_OpenAudioDevice, device, iscapture, desired, obtained, allowed_changes);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { SDL_CALL(SDL_CloseAudioDevice, dev); }
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) { SDL_CALL(SDL_PauseAudioDevice, dev, pause_on); }
void SDL_LockAudioDevice(SDL_AudioDeviceID dev) { SDL_CALL(SDL_LockAudioDevice, dev); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) { SDL_CALL(SDL_UnlockAudioDevice, dev); }
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) { SDL_CALL(SDL_RWFromConstMem, mem, size); }
SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len) {
    SDL_CALL(SDL_LoadWAV_RW, src, freesrc, spec, audio_buf, audio_len);
}
void SDL_FreeWAV(Uint8* audio_buf) { SDL_CALL(SDL_FreeWAV, audio_buf); }
int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                      SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate) {
    SDL_CALL(SDL_BuildAudioCVT, cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate);
}
int SDL_ConvertAudio(SDL_AudioCVT* cvt) { SDL_CALL(SDL_ConvertAudio, cvt); }
SDL_GameController* SDL_GameControllerOpen(int joystick_index) { SDL_CALL(SDL_GameControllerOpen, joystick_index); }
void SDL_GameControllerClose(SDL_GameController* gamecontroller) { SDL_CALL(SDL_GameControllerClose, gamecontroller); }
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    SDL_CALL(SDL_GameControllerGetJoystick, gamecontroller);
}
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) { SDL_CALL(SDL_JoystickInstanceID, joystick); }

// The FluidSynth wrappers load FluidSynth alone, on the first call of one of them; a run that
// never makes one leaves it unloaded.
fluid_settings_t* new_fluid_settings(void) { FLUID_CALL(new_fluid_settings); }
void delete_fluid_settings(fluid_settings_t* settings) { FLUID_CALL(delete_fluid_settings, settings); }
int fluid_settings_setint(fluid_settings_t* settings, const char* name, int val) {
    FLUID_CALL(fluid_settings_setint, settings, name, val);
}
int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double val) {
    FLUID_CALL(fluid_settings_setnum, settings, name, val);
}
int fluid_settings_setstr(fluid_settings_t* settings, const char* name, const char* str) {
    FLUID_CALL(fluid_settings_setstr, settings, name, str);
}
fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t fun, void* data) {
    FLUID_CALL(fluid_set_log_function, level, fun, data);
}
fluid_synth_t* new_fluid_synth(fluid_settings_t* settings) { FLUID_CALL(new_fluid_synth, settings); }
void delete_fluid_synth(fluid_synth_t* synth) { FLUID_CALL(delete_fluid_synth, synth); }
int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int reset_presets) {
    FLUID_CALL(fluid_synth_sfload, synth, filename, reset_presets);
}
int fluid_synth_sfunload(fluid_synth_t* synth, int id, int reset_presets) {
    FLUID_CALL(fluid_synth_sfunload, synth, id, reset_presets);
}
void fluid_synth_add_sfloader(fluid_synth_t* synth, fluid_sfloader_t* loader) {
    FLUID_CALL(fluid_synth_add_sfloader, synth, loader);
}
fluid_sfloader_t* new_fluid_defsfloader(fluid_settings_t* settings) { FLUID_CALL(new_fluid_defsfloader, settings); }
void delete_fluid_sfloader(fluid_sfloader_t* loader) { FLUID_CALL(delete_fluid_sfloader, loader); }
int fluid_sfloader_set_callbacks(fluid_sfloader_t* loader, fluid_sfloader_callback_open_t open,
                                 fluid_sfloader_callback_read_t read, fluid_sfloader_callback_seek_t seek,
                                 fluid_sfloader_callback_tell_t tell, fluid_sfloader_callback_close_t close) {
    FLUID_CALL(fluid_sfloader_set_callbacks, loader, open, read, seek, tell, close);
}
int fluid_synth_set_channel_type(fluid_synth_t* synth, int chan, int type) {
    FLUID_CALL(fluid_synth_set_channel_type, synth, chan, type);
}
int fluid_synth_program_change(fluid_synth_t* synth, int chan, int program) {
    FLUID_CALL(fluid_synth_program_change, synth, chan, program);
}
int fluid_synth_cc(fluid_synth_t* synth, int chan, int ctrl, int val) { FLUID_CALL(fluid_synth_cc, synth, chan, ctrl, val); }
int fluid_synth_pitch_bend(fluid_synth_t* synth, int chan, int val) { FLUID_CALL(fluid_synth_pitch_bend, synth, chan, val); }
int fluid_synth_all_notes_off(fluid_synth_t* synth, int chan) { FLUID_CALL(fluid_synth_all_notes_off, synth, chan); }
int fluid_synth_all_sounds_off(fluid_synth_t* synth, int chan) { FLUID_CALL(fluid_synth_all_sounds_off, synth, chan); }
// Taking this function's address, as a playback callback would, gives this wrapper, which forwards
// each call through the looked-up pointer.
int fluid_synth_handle_midi_event(void* data, fluid_midi_event_t* event) {
    FLUID_CALL(fluid_synth_handle_midi_event, data, event);
}
int fluid_synth_write_float(fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout, int roff,
                            int rincr) {
    FLUID_CALL(fluid_synth_write_float, synth, len, lout, loff, lincr, rout, roff, rincr);
}
int fluid_midi_event_get_channel(const fluid_midi_event_t* evt) { FLUID_CALL(fluid_midi_event_get_channel, evt); }
int fluid_midi_event_set_channel(fluid_midi_event_t* evt, int chan) { FLUID_CALL(fluid_midi_event_set_channel, evt, chan); }
fluid_player_t* new_fluid_player(fluid_synth_t* synth) { FLUID_CALL(new_fluid_player, synth); }
void delete_fluid_player(fluid_player_t* player) { FLUID_CALL(delete_fluid_player, player); }
int fluid_player_add_mem(fluid_player_t* player, const void* buffer, size_t len) {
    FLUID_CALL(fluid_player_add_mem, player, buffer, len);
}
int fluid_player_set_playback_callback(fluid_player_t* player, handle_midi_event_func_t handler, void* handler_data) {
    FLUID_CALL(fluid_player_set_playback_callback, player, handler, handler_data);
}
// Like every wrapper here, these return the library's result unchanged, error codes included.
int fluid_player_play(fluid_player_t* player) { FLUID_CALL(fluid_player_play, player); }
int fluid_player_stop(fluid_player_t* player) { FLUID_CALL(fluid_player_stop, player); }
}
