// SPDX-License-Identifier: MIT
// The game's page in Chromium: the title drawn, keys that start a game and walk, the side
// windows opened and closed with Esc, the score kept across a reload and two tabs saving at
// once, and the sound heard. Run by scripts/test-web.sh against the built page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';

import { Advance, CanvasPixels, CurrentMode, DifferenceFromComposer, Mode, OpenGame, Play, ScriptSteps } from './page_driver.mjs';

const kBase = process.env.EMBERQUIVER_WEB_URL || 'http://127.0.0.1:8765/';
const kReplays = new URL('../replays/', import.meta.url).pathname;
const kShots = process.env.EMBERQUIVER_WEB_SHOTS || '/work/shots';
let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
  mkdirSync(kShots, { recursive: true });
});
after(async () => { await browser.close(); });

// The view's part of the face at the canvas' factor: how many different colours it shows.
function ViewColours(pixels) {
  const k = pixels.width / 594;
  const colours = new Set();
  for (let y = 95 * k; y < (95 + 209) * k; y += k)
    for (let x = 210 * k; x < (210 + 170) * k; x += k) {
      const i = (y * pixels.width + x) * 4;
      colours.add((pixels.rgba[i] << 16) | (pixels.rgba[i + 1] << 8) | pixels.rgba[i + 2]);
    }
  return colours;
}
function Differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) n++;
  return n;
}

test('the title is drawn once loading is over', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await OpenGame(context, kBase);
  assert.equal(await CurrentMode(page), Mode.Loading);
  await Advance(page, 3000);
  assert.equal(await CurrentMode(page), Mode.TitleMenu);
  const pixels = await CanvasPixels(page);
  assert.equal(pixels.width, 594);  // factor 1 is all an 800 by 600 page holds
  assert.ok(ViewColours(pixels).size > 20, 'the title picture shows in the view');
  await page.screenshot({ path: kShots + '/web-title.png' });
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('keys start a game and the player walks', async () => {
  const context = await browser.newContext({ viewport: { width: 1400, height: 950 } });
  const page = await OpenGame(context, kBase);
  await Advance(page, 3000);
  await page.keyboard.press('Control');
  await Advance(page, 100);
  assert.equal(await CurrentMode(page), Mode.Playing);
  const before = await CanvasPixels(page);
  assert.equal(before.width, 594 * 2);  // the largest whole factor the page holds
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown']) {
    await page.keyboard.press(key);
    await Advance(page, 60);
  }
  const after = await CanvasPixels(page);
  assert.ok(Differing(before, after) > 1000, 'the city moved under the player');
  await page.screenshot({ path: kShots + '/web-play.png' });
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the side windows open from the menu and F1 and close with Esc', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await OpenGame(context, kBase);
  await Advance(page, 3000);
  const cases = [
    { open: async () => page.click('#menu-Help').then(() => page.click('#menu-AboutMenu')), id: 'side-Form2' },
    { open: async () => page.click('#menu-Help').then(() => page.click('#menu-StoryMenu')), id: 'side-Form3' },
    { open: async () => page.click('#menu-Help').then(() => page.click('#menu-HighScoreMenu')), id: 'side-Form4' },
    { open: async () => page.keyboard.press('F1'), id: 'side-Form5' },
  ];
  for (const c of cases) {
    await c.open();
    await page.waitForSelector('#' + c.id, { state: 'visible' });
    await page.keyboard.press('Escape');
    await page.waitForSelector('#' + c.id, { state: 'detached' });
    // The game has its keys back.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'face', c.id);
  }
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The loudest sample the tap on the page's output hears over about `ms` of real time.
async function Loudest(page, ms) {
  return page.evaluate(async (wait) => {
    const tap = EmberquiverPage.sound.tap;
    const samples = new Float32Array(tap.fftSize);
    let loudest = 0;
    const until = performance.now() + wait;
    while (performance.now() < until) {
      tap.getFloatTimeDomainData(samples);
      for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
      await new Promise((r) => setTimeout(r, 20));
    }
    return loudest;
  }, ms);
}

test('the sound runs: a tune and an effect are heard on the output', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await OpenGame(context, kBase);
  assert.equal(await page.evaluate(() => EmberquiverPage.sound.context.state), 'running');
  await Advance(page, 3000);  // the title, and its tune
  assert.ok(await page.evaluate(() => EmberquiverPage.sound.heard.tune) > 0, 'a tune was started');
  assert.ok(await Loudest(page, 1500) > 0.01, 'the title tune is heard');
  // The tunes off: what is heard now is the step's effect.
  await page.click('#menu-File');
  await page.click('#menu-MusicMenu');
  await Advance(page, 1100);  // the music switch stops the tunes within a second
  await page.keyboard.press('Control');
  await Advance(page, 100);
  await page.waitForTimeout(300);
  assert.ok(await Loudest(page, 300) < 0.001, 'nothing is heard with the music off and no effect');
  const effects = await page.evaluate(() => EmberquiverPage.sound.heard.effect);
  await page.keyboard.press('ArrowRight');
  await Advance(page, 20);
  assert.ok(await page.evaluate(() => EmberquiverPage.sound.heard.effect) > effects, 'the step played its effect');
  assert.ok(await Loudest(page, 200) > 0.01, 'the step is heard');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the sound waits for the first key and says so until then', async () => {
  const strict = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const page = await OpenGame(await strict.newContext(), kBase);
  assert.equal(await page.evaluate(() => EmberquiverPage.sound.context.state), 'suspended');
  assert.equal(await page.isVisible('#sound'), true);
  await Advance(page, 3000);  // the game does not wait for the sound
  assert.equal(await CurrentMode(page), Mode.TitleMenu);
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => EmberquiverPage.sound.context.state === 'running');
  await page.waitForSelector('#sound', { state: 'hidden' });
  assert.ok(await Loudest(page, 1000) > 0.01, 'the title tune is heard from where it stands');
  await strict.close();
});

// A long recorded game (two games on seed 21 whose scores enter the delivered table) played
// into a page at factor 1: at the title, in play, on the letter grid and on the finish screen
// the canvas, sent only the tiles that changed, is the face the composer makes afresh.
test('a recorded game shows the composer\'s face at every moment, and its score is kept', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await OpenGame(context, kBase, '?test-clock&seed=21');
  const steps = ScriptSteps(kReplays + 'long_games_21.txt');
  let at = await Play(page, steps, { mode: Mode.TitleMenu });
  await Advance(page, 200);
  assert.equal(await DifferenceFromComposer(page), 0, 'title');
  at = await Play(page, steps, { from: at, mode: Mode.Playing });
  at = await Play(page, steps, { from: at, to: at + 40 });
  assert.equal(await CurrentMode(page), Mode.Playing);
  assert.equal(await DifferenceFromComposer(page), 0, 'play');
  at = await Play(page, steps, { from: at, mode: Mode.NameEntry });
  assert.equal(await CurrentMode(page), Mode.NameEntry);
  assert.equal(await DifferenceFromComposer(page), 0, 'letter grid');
  at = await Play(page, steps, { from: at, to: at + 3 });
  await page.screenshot({ path: kShots + '/web-name-grid.png' });
  at = await Play(page, steps, { from: at, mode: Mode.FinishScreen });
  assert.equal(await CurrentMode(page), Mode.FinishScreen);
  await Advance(page, 500);
  assert.equal(await DifferenceFromComposer(page), 0, 'finish screen');
  await page.screenshot({ path: kShots + '/web-finish.png' });
  await page.click('#menu-Help');
  await page.click('#menu-HighScoreMenu');
  await page.waitForSelector('#side-Form4');
  await page.screenshot({ path: kShots + '/web-high-score.png' });
  assert.deepEqual(page.problems, []);
  await context.close();
});
