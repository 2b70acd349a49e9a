// SPDX-License-Identifier: MIT
// The sound in the page: an AudioContext that runs, a tap on the page's output that hears the
// title tune from its recording and a step's effect from its file; and a browser that lets a
// page sound only after a key or a click: the page says so, the game does not wait for it, and
// the tune is heard from where it stands once the player presses a key. The page makes its
// AudioContext when the game first sounds, and fetches a tune's recording when it is first
// played: the tests wait for those, as a player would hear them a moment later.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { Advance, Mode, OpenGame } from './page_driver.mjs';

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

// The page's AudioContext, once the game has asked for sound (the title's tune).
async function MadeContext(page) {
  await page.waitForFunction(() => EmberquiverPage.sound.context !== null, null, { timeout: 10000 });
  return page.evaluate(() => EmberquiverPage.sound.context.state);
}
// Until the page has started a tune from its recording (fetched when the game first played it).
async function TuneStarted(page) {
  await page.waitForFunction(() => EmberquiverPage.sound.heard.tune > 0, null, { timeout: 20000 });
}

test('the sound runs: a tune and an effect are heard on the output', async () => {
  const browser = await launchBrowser({ autoplay: true, viewport: { width: 800, height: 600 } });
  const page = await OpenGame(browser.context, server.url);
  await Advance(page, 3000);  // the title, and its tune
  assert.equal(await MadeContext(page), 'running');
  await TuneStarted(page);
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

// What the page answers to `expression`, asked as no player would: playwright's own evaluations
// count as a click of the player's (a user gesture, which lets a page sound from then on), so
// a test of the wait for the first key asks through the DevTools protocol without one.
async function AskQuietly(page, expression) {
  const session = await page.context().newCDPSession(page);
  try {
    const { result, exceptionDetails } = await session.send('Runtime.evaluate',
      { expression, returnByValue: true, userGesture: false });
    return exceptionDetails ? undefined : result.value;
  } finally {
    await session.detach();
  }
}

test('the sound waits for the first key and says so until then', async () => {
  const strict = await launchBrowser();
  const page = await strict.context.newPage();
  await page.goto(server.url + '?seed=7');  // on the page's own clock: nothing of the test moves it
  const state = `typeof Module !== 'undefined' && Module.calledRun
    ? JSON.stringify({ mode: Module._web_test_mode(), sound: EmberquiverPage.sound.context && EmberquiverPage.sound.context.state,
                       line: !document.getElementById('sound').hidden })
    : null`;
  let seen = null;
  for (const until = Date.now() + 20000; Date.now() < until; await new Promise((r) => setTimeout(r, 100))) {
    seen = JSON.parse((await AskQuietly(page, state)) ?? 'null');
    if (seen && seen.mode === Mode.TitleMenu && seen.sound !== null) break;
  }
  // The game does not wait for the sound: the title is up, its tune asked for, the context held.
  assert.deepEqual(seen, { mode: Mode.TitleMenu, sound: 'suspended', line: true });
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => EmberquiverPage.sound.context.state === 'running');
  await page.waitForSelector('#sound', { state: 'hidden' });
  await TuneStarted(page);
  assert.ok(await Loudest(page, 1000) > 0.01, 'the title tune is heard from where it stands');
  await strict.close();
});
