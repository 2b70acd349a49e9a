// SPDX-License-Identifier: MIT
// What every browser test of the page needs: the page's folder served on 127.0.0.1 (a free
// port), the system's Chromium driven headless through playwright-core (no browser is ever
// downloaded), and the canvas' pixels read back.
//
//   import { openPage } from './harness.mjs';
//   const session = await openPage();           // serves build-web/game/web, opens index.html
//   const { page } = session;
//   const picture = await canvasPixels(page);   // {width, height, data: RGBA bytes}
//   await session.close();
//
// EMBERQUIVER_WEB_ROOT names another folder to serve (the packaged site, say);
// CHROMIUM another browser binary.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from '../../scripts/serve-web.mjs';

// For scripts outside this folder (scripts/bench-web.mjs), which do not see its node_modules.
export { chromium };

// What a test opened and has not closed yet. A test that fails before its close would leave
// its browser or server holding the process open until the runner's time runs out: under
// `node --test` they are all closed once the file's tests are done.
const stillOpen = new Set();
if (process.env.NODE_TEST_CONTEXT) {
  const { after } = await import('node:test');
  after(async () => {
    for (const close of [...stillOpen]) await close().catch(() => {});
  });
}
function tracked(close) {
  const once = async () => {
    if (!stillOpen.delete(once)) return;
    await close();
  };
  stillOpen.add(once);
  return once;
}

export const PAGE_ROOT = process.env.EMBERQUIVER_WEB_ROOT ?? fileURLToPath(new URL('../../build-web/game/web', import.meta.url));
export const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

// Quiet and self-contained: no first-run pages, no calls home, no GPU (none here), no sandbox
// (CI runs as root).
export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The page's folder on a free port of 127.0.0.1; with EMBERQUIVER_WEB_URL set, the page that
// server serves instead (scripts/fresh-check.sh --web points the tests at play-web.sh's).
export async function startServer(root = PAGE_ROOT) {
  const served = process.env.EMBERQUIVER_WEB_URL;
  if (served) return { url: served.endsWith('/') ? served : served + '/', close: async () => {} };
  const { server, url } = await serve({ root });
  return { url, close: tracked(() => new Promise((done) => server.close(done))) };
}

// Chromium with a fresh profile of its own. `autoplay` lets sound start without a key or a
// click (a test of the page's wait for one leaves it off). A `profile` folder kept by the
// caller survives a restart of the browser (storage across sessions); else a new one is made
// and removed on close.
export async function launchBrowser({ autoplay = false, profile = null, viewport = { width: 1024, height: 768 } } = {}) {
  const ownProfile = profile === null;
  const userDataDir = profile ?? (await mkdtemp(join(tmpdir(), 'emberquiver-chromium-')));
  const args = [...CHROMIUM_FLAGS];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  // A persistent context is the only way playwright takes a profile folder of one's own.
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args,
    viewport,
  });
  return {
    context,
    close: tracked(async () => {
      await context.close();
      if (ownProfile) await rm(userDataDir, { recursive: true, force: true });
    }),
  };
}

// A page of the served folder in a new browser, with every page error and failed request
// collected (session.problems) for a test to assert empty. `path` is the address under the
// folder ('' for index.html, '?seed=7' ...).
export async function openPage({ path = '', root = PAGE_ROOT, ...browserOptions } = {}) {
  const server = await startServer(root);
  let browser;
  try {
    browser = await launchBrowser(browserOptions);
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    const session = watch(page, {
      url: server.url,
      server,
      browser,
      async close() {
        await browser.close();
        await server.close();
      },
    });
    await page.goto(server.url + path);
    return session;
  } catch (error) {
    if (browser) await browser.close();
    await server.close();
    throw error;
  }
}

// Another tab of the same browser (the same storage), with its problems collected too.
export async function openAnotherPage(session, path = '') {
  const page = await session.browser.context.newPage();
  const other = watch(page, { url: session.url });
  await page.goto(session.url + path);
  return other;
}

function watch(page, session) {
  const problems = [];
  const console = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  page.on('console', (message) => console.push(`${message.type()}: ${message.text()}`));
  return Object.assign(session, { page, problems, console });
}

// Waits until the page has written a console line matching `pattern`; answers the line.
export async function waitForConsole(session, pattern, timeout = 10000) {
  const found = () => session.console.find((line) => pattern.test(line));
  if (found()) return found();
  const message = await session.page.waitForEvent('console', {
    predicate: (m) => pattern.test(`${m.type()}: ${m.text()}`),
    timeout,
  });
  return `${message.type()}: ${message.text()}`;
}

// The canvas' own pixels (its drawing buffer, not the scaled view on the screen), as RGBA
// bytes row by row. Works for a 2D canvas, and for WebGL when the context keeps its buffer.
export async function canvasPixels(page, selector = 'canvas') {
  const { width, height, base64 } = await page.$eval(selector, (canvas) => {
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const bytes = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: copy.width, height: copy.height, base64: btoa(text) };
  });
  return { width, height, data: new Uint8Array(Buffer.from(base64, 'base64')) };
}

// The colour at (x, y) as 0xRRGGBB (alpha dropped).
export function pixelAt(picture, x, y) {
  const at = 4 * (y * picture.width + x);
  const d = picture.data;
  return (d[at] << 16) | (d[at + 1] << 8) | d[at + 2];
}

// How many pixels differ between two pictures of the same size, skipping the rectangles of
// `masks` ({left, top, width, height}); the first difference as text.
export function comparePixels(a, b, masks = []) {
  if (a.width !== b.width || a.height !== b.height) {
    return { differing: Infinity, first: `size ${a.width}x${a.height} against ${b.width}x${b.height}` };
  }
  const masked = (x, y) => masks.some((m) => x >= m.left && x < m.left + m.width && y >= m.top && y < m.top + m.height);
  let differing = 0;
  let first = '';
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (masked(x, y)) continue;
      const pa = pixelAt(a, x, y);
      const pb = pixelAt(b, x, y);
      if (pa === pb) continue;
      if (differing++ === 0) first = `(${x}, ${y}): #${pa.toString(16).padStart(6, '0')} against #${pb.toString(16).padStart(6, '0')}`;
    }
  }
  return { differing, first };
}
