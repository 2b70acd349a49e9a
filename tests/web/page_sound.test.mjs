// SPDX-License-Identifier: MIT
// The sound in the page: an AudioContext that runs, a tap on the page's output that hears the
// title tune from its recording and a step's effect from its file; and a browser that lets a
// page sound only after a key or a click: the page says so, the game does not wait for it, and
// the tune is heard from where it stands once the player presses a key.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { Advance, CurrentMode, Mode, OpenGame } from './page_driver.mjs';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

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
  const browser = await launchBrowser({ autoplay: true, viewport: { width: 800, height: 600 } });
  const page = await OpenGame(browser.context, server.url);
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
  await page.waitForTimeout(1000);  // what the start may have sounded has died away, also on a busy machine
  assert.ok(await Loudest(page, 300) < 0.001, 'nothing is heard with the music off and no effect');
  const effects = await page.evaluate(() => EmberquiverPage.sound.heard.effect);
  await page.keyboard.press('ArrowRight');
  await Advance(page, 20);
  assert.ok(await page.evaluate(() => EmberquiverPage.sound.heard.effect) > effects, 'the step played its effect');
  assert.ok(await Loudest(page, 800) > 0.01, 'the step is heard');
  assert.deepEqual(page.problems, []);
  await browser.close();
});

test('the sound waits for the first key and says so until then', async () => {
  const strict = await launchBrowser();
  const page = await OpenGame(strict.context, server.url);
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

