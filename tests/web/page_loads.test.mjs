// SPDX-License-Identifier: MIT
// The page comes up in the browser: every file it asks for is there, the program is served as
// application/wasm (so the browser compiles it while it streams), it starts without an error,
// and it has a canvas to draw on.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage } from './harness.mjs';

test('the page loads and its program starts without an error', async () => {
  const session = await openPage();
  try {
    const { page } = session;
    const wasm = await page.waitForResponse((r) => r.url().endsWith('.wasm'), { timeout: 10000 }).catch(() => null);
    // The response may have come before the wait began: ask the server again to see its type.
    const type = wasm ? wasm.headers()['content-type'] : (await page.request.get(session.url + 'emberquiver.wasm')).headers()['content-type'];
    assert.equal(type, 'application/wasm');
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, { timeout: 10000 });
    const canvas = await page.$eval('canvas', (c) => ({ width: c.width, height: c.height }));
    assert.ok(canvas.width > 0 && canvas.height > 0, `the canvas is ${canvas.width}x${canvas.height}`);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
});
