// SPDX-License-Identifier: MIT
// The game's calls into the page (game/web/page_calls.h): each hands its arguments, read out
// of the program's memory, to the page's own script (page.js), which draws, plays and shows.
mergeInto(LibraryManager.library, {
  page_canvas_size: function (width, height, cssWidth, cssHeight) {
    EmberquiverPage.canvasSize(width, height, cssWidth, cssHeight);
  },
  // The pixels go to the canvas straight from the program's memory, not copied first.
  page_canvas_put: function (rgba, x, y, width, height) {
    EmberquiverPage.canvasPut(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), x, y, width, height);
  },
  page_room_width: function () { return EmberquiverPage.room().width; },
  page_room_height: function () { return EmberquiverPage.room().height; },
  page_pixel_ratio: function () { return window.devicePixelRatio || 1; },
  page_toggle_fullscreen: function () { EmberquiverPage.toggleFullscreen(); },
  page_build_menus: function (table) { EmberquiverPage.buildMenus(JSON.parse(UTF8ToString(table))); },
  page_menu_check: function (item, on) { EmberquiverPage.menuCheck(item, on !== 0); },
  page_show_side: function (kind, content, rgba, width, height) {
    EmberquiverPage.showSide(kind, JSON.parse(UTF8ToString(content)),
                             new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
  },
  page_close_sides: function () { EmberquiverPage.closeSides(); },
  page_status: function (text) { EmberquiverPage.status(UTF8ToString(text)); },
  page_ended: function () { EmberquiverPage.ended(); },
  page_download: function (name, text) { EmberquiverPage.download(UTF8ToString(name), UTF8ToString(text)); },
  page_tune_load: function (tune, frames, frameCount, sampleRate) {
    EmberquiverPage.sound.loadTune(tune, HEAP16.subarray(frames >> 1, (frames >> 1) + frameCount * 2), frameCount, sampleRate);
  },
  page_tune_play: function (tune, fromMs) { EmberquiverPage.sound.playTune(tune, fromMs); },
  page_tune_stop: function (tune) { EmberquiverPage.sound.stopTune(tune); },
  page_effect_play: function (key, bytes, size) {
    var data = size !== 0 ? HEAPU8.slice(bytes, bytes + Math.abs(size)) : null;
    EmberquiverPage.sound.effect(UTF8ToString(key), data, size >= 0);
  },
  page_music_mute: function (muted) { EmberquiverPage.sound.muteMusic(muted !== 0); },
  page_audio_hold: function (held) { EmberquiverPage.sound.hold(held !== 0); },
  page_fetch_data: function (name) { EmberquiverPage.fetchData(UTF8ToString(name)); },
  page_store_read__deps: ['malloc'],
  page_store_read: function (why) {
    var read = EmberquiverPage.store.read();
    function copy(text) {
      var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    }
    HEAP32[why >> 2] = read.error !== undefined ? copy(read.error) : 0;
    return read.text !== null && read.text !== undefined ? copy(read.text) : 0;
  },
  page_store_submit: function (score, name) { EmberquiverPage.store.submit(UTF8ToString(score), UTF8ToString(name)); },
});
