// SPDX-License-Identifier: MIT
// What the page's JavaScript does for the game (game/web/page_library.js): it draws, plays and
// shows; it decides nothing. Every call is made from the game's single thread.
#pragma once
#include <cstdint>

extern "C" {
// The canvas: its size in pixels and in CSS pixels, and a run of rows of RGBA pixels put at (x, y).
void page_canvas_size(int width, int height, double cssWidth, double cssHeight);
void page_canvas_put(const std::uint8_t* rgba, int x, int y, int width, int height);
// The room the page gives the face, in device pixels; and the page's pixel ratio.
int page_room_width();
int page_room_height();
double page_pixel_ratio();
void page_toggle_fullscreen();

// The menu bar, from a text table (see web_page.cpp), and an item's check mark.
void page_build_menus(const char* table);
void page_menu_check(int item, int on);
// A side window: its content as a text table; closing it calls web_side_closed.
void page_show_side(int kind, const char* content, const std::uint8_t* rgba, int width, int height);
void page_close_sides();
// A line under the menu bar (sound, the game's end); empty hides it.
void page_status(const char* text);
// The game has ended: the page stops taking input.
void page_ended();

// The recording of the session, as a download.
void page_download(const char* name, const char* text);

// Sound: a tune's recorded frames handed over once (interleaved 16-bit stereo), played from a
// position (heard once its frames are there; the first play readies the page's sound), stopped;
// an effect's file handed over and played; the music switch; the pause.
void page_tune_load(int tune, const std::int16_t* frames, int frameCount, int sampleRate);
void page_tune_play(int tune, double fromMs);
void page_tune_stop(int tune);
void page_effect_play(const char* key, const std::uint8_t* bytes, int size);
void page_music_mute(int muted);
void page_audio_hold(int held);
// A file of the game's folder fetched in the background (`name` under it, "Music/Title.tune"),
// one after another in the order asked; web_data_arrived once each is there.
void page_fetch_data(const char* name);

// The browser's storage of the score table: the text kept (null when none; the caller frees
// it), false when it cannot be read (`why` then says why, freed by the caller).
char* page_store_read(char** why);
// Saves a score under the lock all the page's tabs share: reads the table kept, has
// web_score_insert put the score in, and keeps the result; web_score_failed on a failure.
void page_store_submit(const char* score, const char* name);
}
