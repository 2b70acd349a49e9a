// SPDX-License-Identifier: MIT
// The page's menus and side windows, and the session's recording: the menu bar has the desktop
// menus' items, captions, shortcuts and check marks; About, Story, High Score and How to Play
// open from the menu (F1 for the last) and close with Esc, holding the game while open; the
// session downloads as a script that the simulator replays to the same end.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, startServer } from './harness.mjs';
import { Advance, CanvasPixels, CurrentMode, kReplays, Mode, OpenGame, Play, ScriptSteps } from './page_driver.mjs';

function Differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) n++;
  return n;
}

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

test('the menu bar is the desktop\'s, its check marks follow the game', async () => {
  const browser = await launchBrowser();
  try {
    const page = await OpenGame(browser.context, server.url);
    const menus = await page.$$eval('#menubar .menu', (menus) => menus.map((menu) => ({
      heading: menu.querySelector('.heading').textContent,
      items: [...menu.querySelectorAll('.item, hr')].map((e) => e.tagName === 'HR' ? '-' :
        e.querySelector('.caption').textContent + (e.querySelector('.shortcut').textContent ? '\t' + e.querySelector('.shortcut').textContent : '') +
        (e.classList.contains('checked') ? ' [x]' : '')),
    })));
    assert.deepEqual(menus, [
      { heading: 'File', items: ['Reset\tF2', '-', 'Enabled Sound [x]', 'Enable Music [x]', '-', 'Turbo Mode', 'Show FPS', '-', 'Quit\tCtrl+Q'] },
      { heading: 'Help', items: ['About', '-', 'Story', 'High Score', '-', 'How to Play\tF1'] },
    ]);
    await page.click('#menu-File');
    await page.click('#menu-TurboMenu');
    assert.equal(await page.$eval('#menu-TurboMenu', (e) => e.classList.contains('checked')), true);
    await page.click('#menu-File');
    await page.click('#menu-SoundMenu');
    assert.equal(await page.$eval('#menu-SoundMenu', (e) => e.classList.contains('checked')), false);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('the side windows open from the menu and F1, hold the game and close with Esc', async () => {
  const browser = await launchBrowser({ viewport: { width: 1000, height: 700 } });
  try {
    const page = await OpenGame(browser.context, server.url);
    await Advance(page, 3000);
    await page.keyboard.press('Control');  // in play, so that a side window holds the game
    await Advance(page, 100);
    const fromMenu = (item) => async () => { await page.click('#menu-Help'); await page.click('#menu-' + item); };
    const cases = [
      { open: fromMenu('AboutMenu'), id: 'side-Form2', text: 'Made by the Emberquiver developers' },
      { open: fromMenu('StoryMenu'), id: 'side-Form3', text: 'the fight never ends' },
      { open: fromMenu('HighScoreMenu'), id: 'side-Form4', text: 'HIGH SCORE' },
      { open: () => page.keyboard.press('F1'), id: 'side-Form5', text: 'Emberquiver v4.2 - Help' },
    ];
    for (const c of cases) {
      await c.open();
      await page.waitForSelector('#' + c.id, { state: 'visible' });
      assert.ok((await page.textContent('#' + c.id)).includes(c.text), c.id);
      // The game waits while the player reads: time gives it no ticks, keys go to the window.
      const held = await CanvasPixels(page);
      await page.keyboard.press('ArrowRight');
      await Advance(page, 1000);
      assert.equal(Differing(held, await CanvasPixels(page)), 0, c.id + ': the game is held');
      await page.keyboard.press('Escape');
      await page.waitForSelector('#' + c.id, { state: 'detached' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'face', c.id + ': the game has its keys back');
      assert.equal(await CurrentMode(page), Mode.Playing);
      const goes = await CanvasPixels(page);
      await Advance(page, 1000);
      assert.ok(Differing(goes, await CanvasPixels(page)) > 0, c.id + ': the game goes on once closed');
    }
    await page.screenshot({ path: (process.env.EMBERQUIVER_WEB_SHOTS || '/tmp') + '/web-windows.png' });
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

// The page records as the desktop's --record does: the script of the whole_game replay's first
// part, played into the page, comes back as the same events at the same times, and the
// simulator built for the web replays it.
test('the session downloads as a script the simulator replays', async () => {
  const browser = await launchBrowser();
  try {
    const page = await OpenGame(browser.context, server.url, '?test-clock&seed=7');
    const steps = ScriptSteps(kReplays + 'whole_game.txt');
    await Play(page, steps, { to: 60 });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const folder = mkdtempSync(join(tmpdir(), 'emberquiver-record-'));
    const file = join(folder, download.suggestedFilename());
    await download.saveAs(file);
    const text = readFileSync(file, 'utf8');
    assert.match(text, /^# recorded game; replay with: emberquiver-sim --seed 7 FILE\n/);
    const events = (lines) => {
      let t = 0;
      const out = [];
      for (const s of lines) {
        if (s.wait !== undefined) t += s.wait;
        else out.push(t + ' ' + (s.key !== undefined ? 'key ' + s.key : 'menu ' + s.menu));
      }
      return out;
    };
    const played = steps.slice(0, 60);
    const recorded = ScriptSteps(file);
    assert.deepEqual(events(recorded), events(played).slice(0, events(recorded).length));
    assert.equal(events(recorded).length, events(played).length);
    // Both scripts, each with a dump at its end, through the simulator: the same end.
    const sim = new URL('../../build-web/sim/emberquiver-sim.js', import.meta.url).pathname;
    const replay = (script) => {
      const data = join(folder, 'data');
      rmSync(data, { recursive: true, force: true });
      cpSync(new URL('../../game/data', import.meta.url).pathname, data, { recursive: true });
      const path = join(folder, 'script.txt');
      writeFileSync(path, script + '\ndump\n');
      return execFileSync('node', ['--no-experimental-fetch', sim, '--seed', '7', '--folder', data, path], { encoding: 'utf8' });
    };
    while (played.length > 0 && played[played.length - 1].wait !== undefined) played.pop();  // the recording ends at its last event
    const original = played.map((s) => s.wait !== undefined ? 'wait ' + s.wait : s.key !== undefined ? 'key ' + s.key : 'menu ' + s.menu).join('\n');
    const end = replay(text);
    assert.match(end, /"Score"/);
    const again = replay(original + '\n');
    assert.ok(end === again, 'the same end; they part at ' + [...end].findIndex((c, i) => c !== again[i]));
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});
