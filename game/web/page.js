// SPDX-License-Identifier: MIT
// The page around the game: the canvas, the menu bar, the side windows as dialogs, the
// sound through Web Audio and the download of the session. It only draws, plays and hands the
// browser's events on; every decision is the game's (emberquiver.js).
'use strict';

// The game's small files, fetched into its memory before it starts (a missing one is said by
// the game). The tunes' recordings are megabytes: the game asks for each when it first wants
// it (page_fetch_data), so the title never waits for them.
var kDataFiles = ['Score.hsc', 'Music/Title.xfm', 'Music/Score.xfm', 'Music/GameOver.xfm', 'Music/Game.xfm',
                  'Music/tunes.txt', 'Sounds/Burn.aux', 'Sounds/Lose.aux', 'Sounds/Move.aux', 'Sounds/Power.aux'];
var kDataFolder = '/emberquiver/';

// The page's address as the game's command line: ?seed=5&nomusic gives --seed 5 --nomusic.
function ArgumentsOfAddress(search) {
  var out = [];
  new URLSearchParams(search).forEach(function (value, key) {
    out.push('--' + key);
    if (value !== '') out.push(value);
  });
  return out;
}

// A file of the game's folder, its bytes or null when the server has none.
function FetchData(name) {
  return fetch('data/' + name).then(function (response) {
    return response.ok ? response.arrayBuffer() : null;
  }).catch(function () { return null; });
}
function KeepData(name, bytes) {
  var path = kDataFolder + name;
  FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
  FS.writeFile(path, new Uint8Array(bytes));
}

// Everything is asked for at once, before the program's script has even been read: the
// program (index.html preloads it) and its files come in side by side.
var kProgram = 'emberquiver.wasm';
var programCompiled = WebAssembly.compileStreaming(fetch(kProgram, { credentials: 'same-origin' }))
  .catch(function () {  // a server that does not say application/wasm: read whole, then compiled
    return fetch(kProgram, { credentials: 'same-origin' })
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  });
// The small files come in one piece, which index.html preloads: one request instead of ten,
// and a busy server is slowest at many requests (scripts/build-web.sh makes it: a line
// "name size" for each file, an empty line, then their bytes in that order). A page without
// it asks for each file on its own.
var kDataPack = 'start.pack';
function UnpackData(buffer) {
  var bytes = new Uint8Array(buffer);
  var end = 0;
  while (end < bytes.length && !(bytes[end] === 10 && (end === 0 || bytes[end - 1] === 10))) end++;
  if (end >= bytes.length) return null;
  var files = [];
  var at = end + 1;
  var lines = new TextDecoder().decode(bytes.subarray(0, end)).split('\n');
  for (var i = 0; i < lines.length; i++) {
    if (lines[i] === '') continue;
    var space = lines[i].lastIndexOf(' ');
    var size = Number(lines[i].substring(space + 1));
    if (space <= 0 || !Number.isInteger(size) || size < 0 || at + size > bytes.length) return null;
    files.push({ name: lines[i].substring(0, space), bytes: bytes.subarray(at, at + size) });
    at += size;
  }
  return at === bytes.length ? files : null;
}
var dataFetched = FetchData(kDataPack).then(function (pack) {
  var files = pack && UnpackData(pack);
  return files || Promise.all(kDataFiles.map(function (name) {
    return FetchData(name).then(function (bytes) { return { name: name, bytes: bytes }; });
  }));
});

var Module = {
  arguments: ArgumentsOfAddress(window.location.search),
  // The program was compiled while it streamed in, before its script was read.
  instantiateWasm: function (imports, done) {
    programCompiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    }).catch(function (error) {
      var line = document.getElementById('status');
      line.textContent = 'The game could not be loaded: ' + error;
      line.hidden = false;
    });
    return {};
  },
  preRun: [function () {
    addRunDependency('data');
    dataFetched.then(function (files) {
      files.forEach(function (file) { if (file.bytes) KeepData(file.name, file.bytes); });
      removeRunDependency('data');
    });
  }],
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};

var EmberquiverPage = (function () {
  var canvas = document.getElementById('face');
  var context = canvas.getContext('2d', { alpha: false });
  var stage = document.getElementById('stage');
  var menubar = document.getElementById('menubar');
  var statusLine = document.getElementById('status');
  var soundLine = document.getElementById('sound');
  var menuItems = {};  // item number -> its element
  var sides = {};      // side window kind -> its dialog
  var fetchQueue = [];    // the files the game asked for, not fetched yet
  var fetchAsked = {};
  var fetching = false;

  function fetchNext() {
    if (fetching || fetchQueue.length === 0) return;
    fetching = true;
    var name = fetchQueue.shift();
    FetchData(name).then(function (bytes) {
      fetching = false;
      fetchNext();  // the next comes in while the game takes this one
      if (!bytes) return;
      KeepData(name, bytes);
      Module._web_data_arrived();
    });
  }

  function focusGame() { canvas.focus({ preventScroll: true }); }

  function closeMenus() {
    menubar.querySelectorAll('.menu.open').forEach(function (menu) { menu.classList.remove('open'); });
  }

  // A caption with its access letter underlined ("&Reset").
  function captionNode(caption) {
    var span = document.createElement('span');
    var at = caption.indexOf('&');
    if (at < 0) { span.textContent = caption; return span; }
    span.appendChild(document.createTextNode(caption.substring(0, at)));
    var u = document.createElement('u');
    u.textContent = caption.charAt(at + 1);
    span.appendChild(u);
    span.appendChild(document.createTextNode(caption.substring(at + 2)));
    return span;
  }

  var page = {
    canvasSize: function (width, height, cssWidth, cssHeight) {
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      context.imageSmoothingEnabled = false;
    },
    canvasPut: function (rgba, x, y, width, height) {
      context.putImageData(new ImageData(rgba, width, height), x, y);
    },
    // The room for the face in device pixels: the stage, the whole screen when full.
    room: function () {
      var ratio = window.devicePixelRatio || 1;
      var width = stage.clientWidth, height = stage.clientHeight;
      return { width: Math.floor(width * ratio), height: Math.floor(height * ratio) };
    },
    toggleFullscreen: function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
    },
    buildMenus: function (table) {
      table.forEach(function (heading) {
        var menu = document.createElement('div');
        menu.className = 'menu';
        var title = document.createElement('button');
        title.className = 'heading';
        title.id = 'menu-' + heading.caption.replace('&', '');
        title.appendChild(captionNode(heading.caption));
        title.addEventListener('click', function (event) {
          var wasOpen = menu.classList.contains('open');
          closeMenus();
          if (!wasOpen) menu.classList.add('open');
          event.stopPropagation();
        });
        title.addEventListener('mouseenter', function () {
          if (menubar.querySelector('.menu.open') && !menu.classList.contains('open')) { closeMenus(); menu.classList.add('open'); }
        });
        menu.appendChild(title);
        var list = document.createElement('div');
        list.className = 'items';
        heading.entries.forEach(function (entry) {
          if (entry.separator) {
            list.appendChild(document.createElement('hr'));
            return;
          }
          var item = document.createElement('button');
          item.className = 'item';
          item.id = 'menu-' + entry.name;
          item.dataset.item = entry.item;
          var check = document.createElement('span');
          check.className = 'check';
          item.appendChild(check);
          var caption = captionNode(entry.caption);
          caption.className = 'caption';
          item.appendChild(caption);
          var shortcut = document.createElement('span');
          shortcut.className = 'shortcut';
          shortcut.textContent = entry.shortcut;
          item.appendChild(shortcut);
          if (entry.checkable) item.setAttribute('role', 'menuitemcheckbox');
          item.addEventListener('click', function (event) {
            event.stopPropagation();
            closeMenus();
            focusGame();
            Module._web_menu(entry.item);
          });
          list.appendChild(item);
          menuItems[entry.item] = item;
        });
        menu.appendChild(list);
        menubar.appendChild(menu);
      });
      document.addEventListener('click', closeMenus);
    },
    menuCheck: function (item, on) {
      var element = menuItems[item];
      if (!element) return;
      element.classList.toggle('checked', on);
      element.setAttribute('aria-checked', on ? 'true' : 'false');
    },
    showSide: function (kind, content, rgba, width, height) {
      var open = sides[kind];
      if (open) { open.focus(); return; }  // brought forward, as the desktop does
      var dialog = document.createElement('dialog');
      dialog.className = 'side';
      dialog.id = 'side-' + content.name;
      dialog.tabIndex = -1;
      var bar = document.createElement('div');
      bar.className = 'titlebar';
      bar.textContent = content.title;
      var close = document.createElement('button');
      close.className = 'close';
      close.textContent = '\u00d7';
      close.addEventListener('click', function () { page.closeSide(kind); });
      bar.appendChild(close);
      dialog.appendChild(bar);
      var body = document.createElement('div');
      body.className = 'body';
      body.style.width = content.size[0] + 'px';
      body.style.height = content.size[1] + 'px';
      if (width > 0 && height > 0) {
        var picture = document.createElement('canvas');
        picture.width = width;
        picture.height = height;
        picture.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
        picture.className = 'picture';
        picture.style.left = content.pictureAt[0] + 'px';
        picture.style.top = content.pictureAt[1] + 'px';
        body.appendChild(picture);
      }
      content.lines.forEach(function (line) {
        var div = document.createElement('div');
        div.className = 'line';
        div.style.top = line.top + 'px';
        div.textContent = line.text;
        body.appendChild(div);
      });
      if (content.paragraph) {
        var box = document.createElement('div');
        box.className = 'paragraph';
        var r = content.paragraphBox;
        box.style.left = r[0] + 'px'; box.style.top = r[1] + 'px';
        box.style.width = r[2] + 'px'; box.style.height = r[3] + 'px';
        var text = document.createElement('p');
        text.textContent = content.paragraph;
        box.appendChild(text);
        body.appendChild(box);
      }
      if (content.heading) {
        var heading = document.createElement('div');
        heading.className = 'heading';
        heading.textContent = content.heading;
        body.appendChild(heading);
        content.ranks.forEach(function (rank, i) {
          var row = document.createElement('div');
          row.className = 'rank' + (rank.isNew ? ' new' : '');
          row.id = 'rank-' + rank.rank;
          row.style.top = (56 + 16 * i) + 'px';
          [['number', rank.rank + '.'], ['score', rank.score], ['name', rank.name]].forEach(function (cell) {
            var span = document.createElement('span');
            span.className = cell[0];
            span.textContent = cell[1].length > 256 ? cell[1].substring(0, 256) : cell[1];
            row.appendChild(span);
          });
          if (rank.isNew) {
            var marker = document.createElement('span');
            marker.className = 'marker';
            marker.textContent = 'NEW';
            row.appendChild(marker);
          }
          body.appendChild(row);
        });
        [['unreadable', 'TABLE UNREADABLE', content.unreadable], ['failed', 'SCORE NOT SAVED', content.failedSave]]
          .forEach(function (notice) {
            if (!notice[2]) return;
            var div = document.createElement('div');
            div.className = 'notice ' + notice[0];
            div.textContent = notice[1];
            div.title = notice[2];
            body.appendChild(div);
          });
      }
      dialog.appendChild(body);
      // Esc closes a side window, as on the desktop; its keys never reach the game.
      dialog.addEventListener('keydown', function (event) {
        if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.shiftKey) page.closeSide(kind);
        event.stopPropagation();
        event.preventDefault();
      });
      dialog.addEventListener('cancel', function (event) { event.preventDefault(); page.closeSide(kind); });
      document.body.appendChild(dialog);
      sides[kind] = dialog;
      dialog.show();
      dialog.focus();
    },
    closeSide: function (kind) {
      var dialog = sides[kind];
      if (!dialog) return;
      delete sides[kind];
      dialog.close();
      dialog.remove();
      Module._web_side_closed(kind);
      if (Object.keys(sides).length === 0) focusGame();
    },
    closeSides: function () {
      Object.keys(sides).forEach(function (kind) { var d = sides[kind]; delete sides[kind]; d.close(); d.remove(); });
    },
    status: function (text) {
      statusLine.textContent = text;
      statusLine.hidden = text === '';
    },
    ended: function () {
      document.body.classList.add('ended');
      page.status('The game has ended. Reload the page to play again.');
    },
    // A file the game wants later, fetched after those asked before it; the game hears of it
    // once it is in its folder. One at a time: the one wanted first is there first.
    fetchData: function (name) {
      if (fetchAsked[name]) return;
      fetchAsked[name] = true;
      fetchQueue.push(name);
      fetchNext();
    },
    download: function (name, text) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    },
  };

  // Web Audio: the tunes' recordings and the effects, the music switch, the pause, and a tap
  // on the output (the analyser) that shows whether anything is heard.
  page.sound = (function () {
    // The context is made when the game first wants to sound, once the frame it drew then is
    // on the screen, or at the player's first key or click: making one starts the browser's
    // audio service, which holds the page up for a moment.
    var ctx = null, output, tap, music, effects;
    var madeSoon = false;
    var musicMuted = false;
    var tunes = {};     // slot -> AudioBuffer
    var playing = {};   // slot -> its source
    var decoded = {};   // effect name -> AudioBuffer, or a promise of one
    var undecoded = {}; // effect name -> its file's bytes, handed over before the context was made
    var effectNow = null;  // { source, gain } of the effect playing
    var wanted = null;     // the effect asked for last
    var unlocked = false;
    var held = false;
    var heard = { tune: 0, effect: 0 };  // what has sounded, for the tests

    function audio() {
      if (ctx) return ctx;
      var AudioContextKind = window.AudioContext || window.webkitAudioContext;
      ctx = new AudioContextKind();
      output = ctx.createGain();
      tap = ctx.createAnalyser();
      tap.fftSize = 2048;
      output.connect(tap);
      tap.connect(ctx.destination);
      music = ctx.createGain();
      music.gain.value = musicMuted ? 0 : 1;
      music.connect(output);
      effects = ctx.createGain();
      effects.connect(output);
      Object.keys(undecoded).forEach(function (name) { decode(name, undecoded[name]); });
      undecoded = {};
      // A browser that lets the page sound at once (a flag, a setting): unlocked from the start.
      if (ctx.state === 'running') soundsNow();
      return ctx;
    }
    soundLine.hidden = false;  // until the browser lets the page sound
    function audioSoon() {
      if (ctx || madeSoon) return;
      madeSoon = true;
      requestAnimationFrame(function () { setTimeout(audio, 0); });
    }
    // The browser lets the page sound from now on: the tunes that play are heard from where they stand.
    function soundsNow() {
      unlocked = true;
      soundLine.hidden = true;
      if (held) ctx.suspend();
      if (Module.calledRun && Module._web_audio_unlocked) Module._web_audio_unlocked();
    }
    function decode(name, bytes) {
      decoded[name] = ctx.decodeAudioData(bytes.buffer).then(function (buffer) {
        decoded[name] = buffer;
        if (wanted === name) startEffect(buffer);
        return buffer;
      }).catch(function () { delete decoded[name]; });
    }

    function stopEffect() {
      if (!effectNow) return;
      var fade = 0.004;  // as the desktop's effects: a few milliseconds, no click
      effectNow.gain.gain.setValueAtTime(effectNow.gain.gain.value, ctx.currentTime);
      effectNow.gain.gain.linearRampToValueAtTime(0, ctx.currentTime + fade);
      effectNow.source.stop(ctx.currentTime + fade);
      effectNow = null;
    }
    function startEffect(buffer) {
      stopEffect();
      if (!unlocked) return;
      var gain = ctx.createGain();
      gain.connect(effects);
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.connect(gain);
      source.start();
      effectNow = { source: source, gain: gain };
      heard.effect++;
    }
    function unlock() {
      if (unlocked) return;
      audio().resume().then(function () {
        if (!unlocked && ctx.state === 'running') soundsNow();
      });
    }
    ['keydown', 'pointerdown'].forEach(function (kind) { window.addEventListener(kind, unlock, true); });

    return {
      // Null until the game first sounds or the player first presses a key or clicks.
      get context() { return ctx; },
      get tap() { return tap; },
      heard: heard,
      unlocked: function () { return unlocked; },
      loadTune: function (slot, frames, count, rate) {
        var buffer = new AudioBuffer({ numberOfChannels: 2, length: Math.max(1, count), sampleRate: rate });
        var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
        // Recorded at a full scale of 2.0: the loudest chords pass 1.0 a little.
        for (var i = 0; i < count; i++) {
          left[i] = frames[2 * i] * (2 / 32768);
          right[i] = frames[2 * i + 1] * (2 / 32768);
        }
        tunes[slot] = buffer;
      },
      playTune: function (slot, fromMs) {
        audioSoon();
        this.stopTune(slot);
        var buffer = tunes[slot];
        if (!buffer || !unlocked || fromMs / 1000 >= buffer.duration) return;
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(music);
        source.start(0, fromMs / 1000);
        playing[slot] = source;
        heard.tune++;
      },
      stopTune: function (slot) {
        if (playing[slot]) { playing[slot].stop(); delete playing[slot]; }
      },
      effect: function (name, bytes, play) {
        if (bytes) {
          if (ctx) decode(name, bytes);
          else undecoded[name] = bytes;
        }
        if (!play) return;
        audioSoon();
        wanted = name;
        var found = decoded[name];
        if (found instanceof AudioBuffer) startEffect(found);
        else stopEffect();  // it plays once decoded, unless another is asked for first
      },
      muteMusic: function (muted) {
        musicMuted = muted;
        if (ctx) music.gain.value = muted ? 0 : 1;
      },
      hold: function (on) {
        held = on;
        if (!unlocked) return;
        if (on) ctx.suspend(); else ctx.resume();
      },
    };
  })();

  // The score table in the browser's storage, the same text as Score.hsc. A save reads,
  // has the game insert the score, and writes, under a lock all the game's tabs share.
  var kTableKey = 'emberquiver/Score.hsc';
  function withString(text, use) {
    if (text === null) return use(0);
    var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
    stringToUTF8(text, at, size);
    try { return use(at); } finally { _free(at); }
  }
  page.store = {
    read: function () {
      try { return { text: window.localStorage.getItem(kTableKey) }; }
      catch (error) { return { error: error.name + ': ' + error.message }; }
    },
    submit: function (score, name) {
      function save() {
        var kept = window.localStorage.getItem(kTableKey);
        var at = withString(kept, function (keptAt) {
          return withString(score, function (scoreAt) {
            return withString(name, function (nameAt) { return Module._web_score_insert(keptAt, scoreAt, nameAt); });
          });
        });
        if (at === 0) return;
        var text = UTF8ToString(at);
        _free(at);
        window.localStorage.setItem(kTableKey, text);
      }
      function failed(error) {
        withString(error.name + ': ' + error.message, function (at) { Module._web_score_failed(at); });
      }
      try {
        if (navigator.locks) navigator.locks.request('emberquiver-score-table', function () { save(); }).catch(failed);
        else save();  // no other tab can hold it where the browser has no locks (an old one)
      } catch (error) { failed(error); }
    },
  };

  canvas.addEventListener('pointerdown', function () { focusGame(); });
  stage.addEventListener('pointerdown', function () { focusGame(); });
  document.getElementById('download').addEventListener('click', function () {
    Module._web_download_session();
    focusGame();
  });
  window.addEventListener('pagehide', function () { if (Module._web_page_goes) Module._web_page_goes(); });
  Module.onRuntimeInitialized = function () { focusGame(); };
  return page;
})();
