// SPDX-License-Identifier: MIT
// The score table in the browser's storage: two tabs that save at once (their saves waiting on
// the lock every tab shares, held meanwhile by a third) keep both scores; a save the storage
// refuses shows SCORE NOT SAVED on the finish screen and in the High Score window, as on the
// desktop, and changes nothing kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { CanvasPixels, CurrentMode, KeptTable, kReplays, Mode, OpenGame, Play, ScriptSteps } from './page_driver.mjs';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

const kTableKey = 'emberquiver/Score.hsc';

test('two tabs saving at once keep both scores', async () => {
  const browser = await launchBrowser({ viewport: { width: 800, height: 600 } });
  try {
    const first = await OpenGame(browser.context, server.url, '?test-clock&seed=21');
    const second = await OpenGame(browser.context, server.url, '?test-clock&seed=22');
    // A third tab holds the table's lock until both games have handed in their scores.
    const holder = await OpenGame(browser.context, server.url, '?test-clock');
    await holder.evaluate(() => new Promise((held) => {
      navigator.locks.request('emberquiver-score-table', () => new Promise((release) => { window.release = release; held(); }));
    }));
    const games = [[first, 'long_games_21.txt'], [second, 'long_games_22.txt']];
    await Promise.all(games.map(([page, script]) => Play(page, ScriptSteps(kReplays + script), { mode: Mode.FinishScreen })));
    for (const [page] of games) assert.equal(await CurrentMode(page), Mode.FinishScreen);
    assert.equal(await KeptTable(first), null, 'nothing is written while another tab holds the lock');
    await holder.evaluate(() => window.release());
    await first.waitForFunction((key) => (window.localStorage.getItem(key) || '').includes('F2EX'), kTableKey);
    await first.waitForFunction((key) => (window.localStorage.getItem(key) || '').includes('W9IDCY'), kTableKey);
    assert.equal(await KeptTable(second),
                 ':10890:W9IDCY:5000:KOVARU:4580:F2EX:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:1900:KOVARU:1850:KOVARU:');
    for (const [page] of games) assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('a save the storage refuses shows SCORE NOT SAVED', async () => {
  const browser = await launchBrowser({ viewport: { width: 800, height: 600 } });
  try {
    await browser.context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('the storage is full', 'QuotaExceededError'); };
    });
    const page = await OpenGame(browser.context, server.url, '?test-clock&seed=21');
    await Play(page, ScriptSteps(kReplays + 'long_games_21.txt'), { mode: Mode.FinishScreen });
    await page.waitForFunction(() => { Module._web_test_advance(10); return Module._web_test_failures() > 0; });
    // The banner across the finish screen's houses, in the capture banner's red.
    const pixels = await CanvasPixels(page);
    const at = ((95 + 104 + 11) * pixels.width + 210 + 12) * 4;
    assert.deepEqual(Array.from(pixels.rgba.slice(at, at + 3)), [0xb8, 0x22, 0x2a]);
    await page.click('#menu-Help');
    await page.click('#menu-HighScoreMenu');
    await page.waitForSelector('#side-Form4 .notice.failed');
    assert.equal(await page.textContent('#side-Form4 .notice.failed'), 'SCORE NOT SAVED');
    assert.match(await page.getAttribute('#side-Form4 .notice.failed', 'title'), /browser storage: QuotaExceededError/);
    assert.equal(await KeptTable(page), null);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});
