// SPDX-License-Identifier: MIT
// Drives the game's page in Chromium for the page's tests: a page on a test clock, a recorded
// game (a simulator script) played into it through real key presses and menu clicks, and the
// canvas, the game's mode and the sound's tap read back.
import { readFileSync } from 'node:fs';

import { canvasPixels } from './harness.mjs';

// The simulator's virtual keys as the browser's key names.
const kKeyNames = { 13: 'Enter', 16: 'Shift', 17: 'Control', 19: 'Pause', 27: 'Escape', 32: 'Space',
                    37: 'ArrowLeft', 38: 'ArrowUp', 39: 'ArrowRight', 40: 'ArrowDown', 112: 'F1', 113: 'F2' };
export function KeyName(virtualKey) {
  if (kKeyNames[virtualKey]) return kKeyNames[virtualKey];
  if (virtualKey >= 65 && virtualKey <= 90) return 'Key' + String.fromCharCode(virtualKey);
  if (virtualKey >= 48 && virtualKey <= 57) return 'Digit' + String.fromCharCode(virtualKey);
  throw new Error('no browser key for virtual key ' + virtualKey);
}

// The game's modes (rules/game_window.h).
export const Mode = { Loading: 0, TitleMenu: 1, Playing: 2, CaughtPause: 3, NameEntry: 4, FinishScreen: 5, Other: 6 };

// A simulator script of the golden replays.
export const kReplays = new URL('../replays/', import.meta.url).pathname;
// Where the screenshots go, to be looked at.
export const kShots = process.env.EMBERQUIVER_WEB_SHOTS || new URL('../../build-web/shots/', import.meta.url).pathname;

// Opens the page in the browser's context; `query` is the address's options (a test clock
// unless told otherwise).
export async function OpenGame(context, base, query = '?test-clock&seed=7') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('response', (response) => { if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`); });
  page.problems = problems;
  await page.goto(base + query);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true && Module._web_test_mode() >= 0);
  return page;
}

export async function Advance(page, ms) { await page.evaluate((m) => Module._web_test_advance(m), ms); }
export async function CurrentMode(page) { return page.evaluate(() => Module._web_test_mode()); }

// The lines of a simulator script as steps: waits, keys, menu clicks (comments, dumps and
// pictures left out).
export function ScriptSteps(path) {
  const steps = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const [verb, arg] = line.trim().split(/\s+/);
    if (verb === 'wait') steps.push({ wait: Number(arg) });
    else if (verb === 'key') steps.push({ key: Number(arg) });
    else if (verb === 'menu') steps.push({ menu: arg });
  }
  return steps;
}

// Plays steps into the page from `from` up to `to`: the time moves as the script waits, every
// key is a real key press on the game's canvas, every menu item a click. With `mode`, it stops
// as soon as the game is in that mode (after a wait or an event) and returns where it stopped.
export async function Play(page, steps, { from = 0, to = steps.length, mode } = {}) {
  let waited = 0;
  const reached = async () => mode !== undefined && (await CurrentMode(page)) === mode;
  for (let i = from; i < to; i++) {
    const step = steps[i];
    if (step.wait !== undefined) { waited += step.wait; continue; }
    if (waited > 0) {
      await Advance(page, waited);
      waited = 0;
      if (await reached()) return i;
    }
    if (step.key !== undefined) await page.keyboard.press(KeyName(step.key));
    else await page.evaluate((name) => document.getElementById('menu-' + name).click(), step.menu);
    if (await reached()) return i + 1;
  }
  if (waited > 0) await Advance(page, waited);
  return to;
}

// How many pixels of the canvas differ from the face the composer makes afresh now.
export async function DifferenceFromComposer(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('face');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const at = Module._web_test_face_afresh();
    const made = HEAPU8.subarray(at, at + shown.length);
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4)
      if (shown[i] !== made[i] || shown[i + 1] !== made[i + 1] || shown[i + 2] !== made[i + 2]) differing++;
    return differing;
  });
}

// The canvas' pixels, RGBA, with its size (through the harness, as base64: quick to hand over).
export async function CanvasPixels(page) {
  const picture = await canvasPixels(page, '#face');
  return { width: picture.width, height: picture.height, rgba: picture.data };
}

// The table the browser keeps (null: none yet).
export async function KeptTable(page) { return page.evaluate(() => window.localStorage.getItem('emberquiver/Score.hsc')); }

// The High Score window's ranks as shown ("10890 W9IDCY"), opened from the Help menu and closed.
export async function ShownRanks(page) {
  await page.click('#menu-Help');
  await page.click('#menu-HighScoreMenu');
  await page.waitForSelector('#side-Form4');
  const ranks = await page.$$eval('#side-Form4 .rank', (rows) =>
    rows.map((row) => row.querySelector('.score').textContent + ' ' + row.querySelector('.name').textContent));
  await page.keyboard.press('Escape');
  await page.waitForSelector('#side-Form4', { state: 'detached' });
  return ranks;
}
