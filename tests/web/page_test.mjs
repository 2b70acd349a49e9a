// SPDX-License-Identifier: MIT
// The game's page in Chromium: the title drawn, keys that start a game and walk, the side
// windows opened and closed with Esc, the score kept across a reload and two tabs saving at
// once, and the sound heard. Run by scripts/test-web.sh against the built page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';

import { Advance, CanvasPixels, CurrentMode, Mode, OpenGame, Play, ScriptSteps } from './page_driver.mjs';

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
