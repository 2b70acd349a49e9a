// SPDX-License-Identifier: MIT
// The page against the Linux programs, not against its own composer: a recorded desktop game
// played into the page and paused with P shows in its view the map the Linux simulator draws
// for that recording replayed to the pause, and its whole face at factors 1 and 2 is the face
// the Qt window shows for the same recording (offscreen, through tests/shell/face_replay, as
// the Windows window is held against it). SIM and FACE_REPLAY name the Linux programs (by default
// build/sim/emberquiver-sim and build/tests/shell/face_replay).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { Advance, CanvasPixels, CurrentMode, kReplays, kShots, Mode, OpenGame, Play, ScriptSteps } from './page_driver.mjs';
import { ReadPng } from './png.mjs';

const kRoot = new URL('../../', import.meta.url).pathname;
const kSim = process.env.SIM || kRoot + 'build/sim/emberquiver-sim';
const kFaceReplay = process.env.FACE_REPLAY || kRoot + 'build/tests/shell/face_replay';

// Where the face is laid out, read from the front end's own header: the face's size and the
// map view's rectangle in it at factor 1.
function HeaderNumbers(file, name, count) {
  const text = readFileSync(kRoot + 'game/frontend/' + file, 'utf8');
  const found = new RegExp(`\\b${name}\\s*\\{([-\\d,\\s]+)\\}`).exec(text);
  assert.ok(found, `${name} in ${file}`);
  const numbers = found[1].split(',').map(Number);
  assert.equal(numbers.length, count, `${name} in ${file}`);
  return numbers;
}
const [kFaceWidth, kFaceHeight] = HeaderNumbers('face_layout.h', 'kFaceSize', 2);
const [kViewLeft, kViewTop, kViewWidth, kViewHeight] = HeaderNumbers('face_canvas.h', 'kFaceViewport', 4);

// The colours the view draws over the map in answer to play (points, sparks, smoke, markers)
// and the simulator never draws: the very list the Windows window stage masks, read from it.
const kFeedbackColours = (() => {
  const stage = readFileSync(kRoot + 'scripts/test-windows-window.sh', 'utf8');
  const found = /^feedback_colours=\(([0-9A-Fa-f\s]+)\)$/m.exec(stage);
  assert.ok(found, 'the feedback colours of scripts/test-windows-window.sh');
  return new Set(found[1].trim().split(/\s+/).map((hex) => parseInt(hex, 16)));
})();
// The pause plate's ember rim.
const kPlateRim = 0xFFA331;

// The recording: two long games on seed 21, played into the page up to a moment well into
// the first game's play. Not in a bomb's shake: that
// moves the view a pixel off the map's place, which the simulator does not draw (40 steps in
// is one such moment).
const kSeed = 21;
const kRecording = kReplays + 'long_games_21.txt';
const kStepsIntoPlay = 55;

function Colour(picture, x, y) {
  const i = 4 * (y * picture.width + x);
  return (picture.rgba[i] << 16) | (picture.rgba[i + 1] << 8) | picture.rgba[i + 2];
}
function Crop(picture, left, top, width, height) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    rgba.set(picture.rgba.subarray(4 * ((top + y) * picture.width + left), 4 * ((top + y) * picture.width + left + width)), 4 * y * width);
  return { width, height, rgba };
}
// The smallest box holding every pixel of `colour` (null: none).
function BoxOf(picture, colour) {
  let box = null;
  for (let y = 0; y < picture.height; ++y)
    for (let x = 0; x < picture.width; ++x) {
      if (Colour(picture, x, y) !== colour) continue;
      if (!box) box = { x0: x, y0: y, x1: x, y1: y };
      box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
      box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
    }
  return box;
}
const Inside = (box, x, y) => box !== null && x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;

// The script of the steps played (the simulator's own lines), the pause's P, then `tail`.
function ScriptOf(steps, tail) {
  const lines = steps.map((s) => (s.wait !== undefined ? `wait ${s.wait}` : s.key !== undefined ? `key ${s.key}` : `menu ${s.menu}`));
  return [...lines, 'key 80', ...tail, ''].join('\n');
}

let server;
let work;
let canvas;  // the page's face at the pause, factor 1
let canvas2;  // the same, the page grown to factor 2 while paused
let played;  // the steps the page was given before the P
before(async () => {
  server = await startServer();
  mkdirSync(kShots, { recursive: true });
  work = mkdtempSync(join(tmpdir(), 'emberquiver-page-picture-'));
  // The page, a factor 1 window, plays the recording to a moment in play and pauses.
  const browser = await launchBrowser({ viewport: { width: 800, height: 600 } });
  try {
    const page = await OpenGame(browser.context, server.url, `?test-clock&seed=${kSeed}`);
    const steps = ScriptSteps(kRecording);
    let at = await Play(page, steps, { mode: Mode.Playing });
    at = await Play(page, steps, { from: at, to: at + kStepsIntoPlay });
    assert.equal(await CurrentMode(page), Mode.Playing);
    await page.keyboard.press('KeyP');
    await Advance(page, 300);  // nothing moves while paused: time passing changes no pixel
    canvas = await CanvasPixels(page);
    played = steps.slice(0, at);
    await page.screenshot({ path: kShots + '/web-paused-recording.png' });
    await page.setViewportSize({ width: 1300, height: 900 });
    await page.waitForFunction((width) => document.getElementById('face').width === width, 2 * kFaceWidth);
    canvas2 = await CanvasPixels(page);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});
after(async () => {
  await server.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A fresh copy of the game's files for each Linux program, as the golden replays get.
function GameFolder(name) {
  const folder = join(work, name);
  cpSync(kRoot + 'game/data', folder, { recursive: true });
  return folder;
}

test('a recorded game paused in the page shows in its view the Linux simulator\'s map of that moment', () => {
  assert.equal(canvas.width, kFaceWidth);
  assert.equal(canvas.height, kFaceHeight);
  const folder = GameFolder('sim');
  const map = join(work, 'simulated-map.png');
  const script = join(work, 'to-the-pause.txt');
  writeFileSync(script, ScriptOf(played, [`picture ${map}`, 'dump']));
  const dumps = execFileSync(kSim, ['--seed', String(kSeed), '--folder', folder, script], { cwd: folder, encoding: 'utf8' });
  const last = dumps.trim().split('\n').at(-1);
  assert.match(last, /"mode":"(Playing|CaughtPause)"/, 'the replay is in play at the pause');
  const grid = [...last.matchAll(/"Grid":\{"left":(-?\d+),"top":(-?\d+)/g)].at(-1);
  assert.ok(grid, 'the dump places the map');
  const [left, top] = [Number(grid[1]), Number(grid[2])];
  const simulated = ReadPng(map);

  // The view at factor 1; the plate, found by its rim, is left out of the comparison.
  const view = Crop(canvas, kViewLeft, kViewTop, kViewWidth, kViewHeight);
  const plate = BoxOf(view, kPlateRim);
  assert.ok(plate && plate.x1 - plate.x0 + 1 >= 100 && plate.y1 - plate.y0 + 1 >= 30, 'the paused view shows its plate');
  // Past the map's edges the view shows scenery of its own: only the part on the map is compared.
  const x0 = Math.max(left, 0), y0 = Math.max(top, 0);
  const x1 = Math.min(left + simulated.width, kViewWidth), y1 = Math.min(top + simulated.height, kViewHeight);
  assert.ok((x1 - x0) * (y1 - y0) >= (kViewWidth * kViewHeight) / 2, `the map covers most of the view (${x0},${y0} to ${x1},${y1})`);
  let compared = 0, masked = 0, differing = 0, first = '';
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      if (Inside(plate, x, y)) { ++masked; continue; }
      const shown = Colour(view, x, y), drawn = Colour(simulated, x - left, y - top);
      // Over the map lie the view's answers to play, in colours of their own: masked where shown.
      if (kFeedbackColours.has(shown)) { ++masked; continue; }
      ++compared;
      if (shown === drawn) continue;
      if (differing++ === 0) first = `(${x}, ${y}) of the view: #${shown.toString(16).padStart(6, '0')} against #${drawn.toString(16).padStart(6, '0')}`;
    }
  assert.equal(differing, 0, `the view differs from the simulator's map in ${differing} of ${compared} pixels, first ${first}`);
  // The masks leave most of the view to compare.
  assert.ok(compared >= (kViewWidth * kViewHeight) / 2, `${compared} pixels compared, ${masked} masked`);
  console.log(`the paused view is the simulator's map on ${x1 - x0}x${y1 - y0}+${x0}+${y0}: ${compared} pixels compared, ${masked} masked`);
});

// The window stage holds the Windows window against the Qt one at factors 2 and 1: the page
// is held against the Qt one at both too.
for (const factor of [1, 2]) {
  test(`the page's face at factor ${factor} is the Qt window's face for the same recording`, () => {
    const shown = factor === 1 ? canvas : canvas2;
    assert.equal(shown.width, factor * kFaceWidth);
    const folder = GameFolder(`qt-${factor}`);
    const script = join(work, `to-the-pause-qt-${factor}.txt`);
    writeFileSync(script, ScriptOf(played, []));
    const photo = join(work, `face-linux-${factor}.png`);
    execFileSync(kFaceReplay, [script, photo, '--seed', String(kSeed), '--folder', folder, '--scale', String(factor)],
                 { cwd: folder, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: ['ignore', 'ignore', 'pipe'] });
    const linux = ReadPng(photo);
    assert.equal(`${linux.width}x${linux.height}`, `${shown.width}x${shown.height}`, 'the two faces\' sizes');
    let differing = 0, first = '';
    for (let y = 0; y < shown.height; ++y)
      for (let x = 0; x < shown.width; ++x) {
        const page = Colour(shown, x, y), qt = Colour(linux, x, y);
        if (page === qt) continue;
        if (differing++ === 0) first = `(${x}, ${y}): #${page.toString(16).padStart(6, '0')} against #${qt.toString(16).padStart(6, '0')}`;
      }
    assert.equal(differing, 0, `the page's face differs from the Qt window's in ${differing} pixels, first ${first}`);
    // A face, not two blanks: the pause plate's rim is on both.
    assert.ok(BoxOf(linux, kPlateRim), 'the Qt window shows the pause plate');
  });
}
