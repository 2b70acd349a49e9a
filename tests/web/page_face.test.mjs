// SPDX-License-Identifier: MIT
// The game's face in the page: the title drawn, keys that start a game and walk at the largest
// whole factor the page holds, and a recorded game whose canvas, sent only the tiles that
// changed, is the composer's face at every moment; its score kept across a reload, and the
// delivered table back once the player clears the storage.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { Advance, CanvasPixels, CurrentMode, DifferenceFromComposer, KeptTable, kReplays, kShots, Mode, OpenGame, Play,
         ScriptSteps, ShownRanks } from './page_driver.mjs';

let server;
before(async () => {
  server = await startServer();
  mkdirSync(kShots, { recursive: true });
});
after(async () => { await server.close(); });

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

test('the title is drawn once loading is over, at the factor the page holds', async () => {
  const browser = await launchBrowser({ viewport: { width: 800, height: 600 } });
  try {
    const page = await OpenGame(browser.context, server.url);
    assert.equal(await CurrentMode(page), Mode.Loading);
    await Advance(page, 3000);
    assert.equal(await CurrentMode(page), Mode.TitleMenu);
    const pixels = await CanvasPixels(page);
    assert.equal(pixels.width, 594);  // factor 1 is all an 800 by 600 page holds
    assert.ok(ViewColours(pixels).size > 20, 'the title picture shows in the view');
    assert.equal(await DifferenceFromComposer(page), 0);
    await page.screenshot({ path: kShots + '/web-title.png' });
    // A larger window: the next whole factor, crisp (the canvas' own pixels, no smoothing).
    await page.setViewportSize({ width: 1300, height: 900 });
    await page.waitForFunction(() => document.getElementById('face').width === 594 * 2);
    assert.equal(await DifferenceFromComposer(page), 0, 'factor 2');
    assert.equal(await page.$eval('#face', (c) => getComputedStyle(c).imageRendering), 'pixelated');
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('keys start a game and the player walks; the browser keeps none of them', async () => {
  const browser = await launchBrowser({ viewport: { width: 1400, height: 950 } });
  try {
    const page = await OpenGame(browser.context, server.url);
    await Advance(page, 3000);
    await page.keyboard.press('Control');
    await Advance(page, 100);
    assert.equal(await CurrentMode(page), Mode.Playing);
    const before = await CanvasPixels(page);
    assert.equal(before.width, 594 * 2);
    // What the browser would do with each key (scroll, help, search) is kept from it.
    await page.evaluate(() => {
      window.seenKeys = [];
      window.addEventListener('keydown', (e) => window.seenKeys.push(e.key + (e.defaultPrevented ? ' kept' : ' passed')));
    });
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown']) {
      await page.keyboard.press(key);
      await Advance(page, 60);
    }
    const after = await CanvasPixels(page);
    assert.ok(Differing(before, after) > 1000, 'the city moved under the player');
    assert.equal(await DifferenceFromComposer(page), 0);
    await page.screenshot({ path: kShots + '/web-play.png' });
    // P pauses and goes on, as on the desktop.
    await page.keyboard.press('KeyP');
    const paused = await CanvasPixels(page);
    await Advance(page, 500);
    assert.equal(Differing(paused, await CanvasPixels(page)), 0, 'nothing moves while paused');
    await page.keyboard.press('KeyP');
    await page.keyboard.press('F2');  // Reset: back to the title
    await Advance(page, 100);
    assert.equal(await CurrentMode(page), Mode.TitleMenu);
    assert.deepEqual(await page.evaluate(() => window.seenKeys),
                     ['ArrowRight kept', 'ArrowRight kept', 'ArrowDown kept', 'p kept', 'p kept', 'F2 kept']);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

// A long recorded game (two games on seed 21 whose scores enter the delivered table) played
// into a page at factor 1.
test('a recorded game shows the composer\'s face at every moment, and its score stays after a reload', async () => {
  const browser = await launchBrowser({ viewport: { width: 800, height: 600 } });
  try {
    const page = await OpenGame(browser.context, server.url, '?test-clock&seed=21');
    assert.equal(await KeptTable(page), null);  // a fresh browser: the delivered table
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
    // Saved under the tabs' lock, in Score.hsc's own text.
    await page.waitForFunction(() => window.localStorage.getItem('emberquiver/Score.hsc') !== null);
    assert.equal(await KeptTable(page),
                 ':10890:W9IDCY:5000:KOVARU:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:1900:KOVARU:1850:KOVARU:1500:KOVARU:');
    await page.click('#menu-Help');
    await page.click('#menu-HighScoreMenu');
    await page.waitForSelector('#side-Form4 .rank.new');
    assert.equal(await page.$eval('#side-Form4 .rank.new', (row) => row.id), 'rank-1');
    await page.screenshot({ path: kShots + '/web-high-score.png' });
    await page.keyboard.press('Escape');
    assert.deepEqual(page.problems, []);

    // After a reload the score is there; the storage cleared, the delivered table is back.
    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
    const ranks = await ShownRanks(page);
    assert.equal(ranks[0], '10890 W9IDCY');
    assert.equal(ranks[9], '1500 KOVARU');
    await page.evaluate(() => window.localStorage.clear());
    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
    const delivered = await ShownRanks(page);
    assert.equal(delivered[0], '5000 KOVARU');
    assert.equal(delivered[9], '1200 KOVARU');
  } finally {
    await browser.close();
  }
});
