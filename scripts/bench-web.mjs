#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// The web page's figures in Chromium (scripts/bench-web.sh runs it; a benchmark, not a test):
// the time from the address to the title, over fresh browsers, and the CPU of Chromium's
// processes while the game plays, from Chromium's own process metrics (the DevTools
// protocol's SystemInfo.getProcessInfo). Prints "name value" lines.
//
//   node scripts/bench-web.mjs [--loads N] [--seconds S] [--root FOLDER]
import { CHROMIUM, CHROMIUM_FLAGS, PAGE_ROOT, chromium, startServer } from '../tests/web/harness.mjs';

const options = { loads: 5, seconds: 5, root: PAGE_ROOT };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const kTitleMenu = 1;
const kPlaying = 2;

// The page's game mode where the page tells it (its test call), else null.
const modeScript = () => (typeof Module !== 'undefined' && Module.calledRun && typeof Module._web_test_mode === 'function'
  ? Module._web_test_mode() : null);

async function launch() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true,
                           args: [...CHROMIUM_FLAGS, '--autoplay-policy=no-user-gesture-required'] });
}

// Milliseconds from the start of the navigation to the first frame drawn on the title (or,
// on a page that does not tell its mode, to its program's start).
async function loadToTitle(page, url) {
  await page.goto(url, { waitUntil: 'commit' });
  const handle = await page.waitForFunction((title) => {
    const tells = typeof Module !== 'undefined' && typeof Module._web_test_mode === 'function';
    if (typeof Module === 'undefined' || !Module.calledRun) return false;
    if (tells && Module._web_test_mode() !== title) return false;
    return { ms: performance.now(), tells };
  }, kTitleMenu, { polling: 'raf', timeout: 30000 });
  return handle.jsonValue();
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function cpuByType(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const byType = {};
  for (const p of processInfo) byType[p.type] = (byType[p.type] ?? 0) + p.cpuTime;
  return byType;
}

const server = await startServer(options.root);
try {
  const loads = [];
  let tells = true;
  for (let i = 0; i < Number(options.loads); ++i) {
    const browser = await launch();  // a fresh profile: nothing cached
    const page = await browser.newPage();
    const { ms, tells: told } = await loadToTitle(page, server.url);
    loads.push(ms);
    tells = tells && told;
    await browser.close();
  }
  console.log(`load_to_title_ms ${median(loads).toFixed(0)}`);
  console.log(`load_to_title_all_ms ${loads.map((ms) => ms.toFixed(0)).join(',')}`);
  if (!tells) console.log('load_to_title_note the page does not tell its mode: measured to its program\'s start');

  // Play: the title, a key press starts a game (Ctrl, as on the desktop), then the window.
  const browser = await launch();
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  await loadToTitle(page, server.url + '?seed=7');
  await page.click('canvas');  // the game's keys go to its canvas
  await page.keyboard.press('Control');
  if (tells) {
    await page.waitForFunction((playing) => Module._web_test_mode() === playing, kPlaying, { timeout: 10000 })
      .catch(() => console.log('cpu_note the game did not reach play after Ctrl'));
  }
  await page.waitForTimeout(1000);
  const session = await browser.newBrowserCDPSession();
  const before = await cpuByType(session);
  const start = process.hrtime.bigint();
  await page.waitForTimeout(Number(options.seconds) * 1000);
  const after = await cpuByType(session);
  const span = Number(process.hrtime.bigint() - start) / 1e9;
  const mode = await page.evaluate(modeScript);
  let whole = 0;
  for (const type of Object.keys(after)) {
    const share = (100 * (after[type] - (before[type] ?? 0))) / span;
    whole += share;
    console.log(`cpu_${type}_percent ${share.toFixed(1)}`);
  }
  console.log(`cpu_chromium_percent ${whole.toFixed(1)}`);
  console.log(`cpu_mode_after ${mode}`);
  await browser.close();
} finally {
  await server.close();
}
