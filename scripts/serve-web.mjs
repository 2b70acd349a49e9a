#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// A static server for the web page, for playing it here and for the browser tests: files
// under one folder, on 127.0.0.1 only, with the types a browser needs (application/wasm above
// all, or it will not compile the program while it streams). No dependencies.
//
//   node scripts/serve-web.mjs [--port N] [--root FOLDER] [--quiet]
//
// --port 0 (the default) takes a free port; the first line printed is the page's address.
// Imported, serve({root, port}) answers {server, url}.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
};

// The type of a file by its name; the game's own data (tunes, effects, the score table) and
// anything unknown go as plain bytes.
export function typeOf(path) {
  return TYPES[extname(path).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request names inside root, or null when it would lie outside it.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function serve({ root, port = 0, host = '127.0.0.1', log = () => {} }) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const done = (status, text) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text);
      log(`${status} ${request.method} ${request.url}`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return done(405, 'only GET and HEAD\n');
    let file = fileFor(base, request.url);
    if (file === null) return done(403, 'outside the page\n');
    try {
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      if (!info.isFile()) return done(404, 'not found\n');
      // Always fetched anew: the page changes with every build.
      response.writeHead(200, {
        'Content-Type': typeOf(file),
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      log(`200 ${request.method} ${request.url}`);
      if (request.method === 'HEAD') return response.end();
      // In pieces of a megabyte, not 64 KB: the program comes in a few turns of this server's
      // loop rather than thirty, which on a busy machine is most of the page's wait for it.
      createReadStream(file, { highWaterMark: 1 << 20 }).on('error', () => response.destroy()).pipe(response);
    } catch {
      done(404, 'not found\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      resolvePromise({ server, url: `http://${host}:${bound}/` });
    });
  });
}

// Run as a program.
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let port = 0;
  let root = fileURLToPath(new URL('../build-web/game/web', import.meta.url));
  let quiet = false;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port' && i + 1 < args.length) port = Number(args[++i]);
    else if (args[i] === '--root' && i + 1 < args.length) root = args[++i];
    else if (args[i] === '--quiet') quiet = true;
    else {
      console.error('usage: serve-web.mjs [--port N] [--root FOLDER] [--quiet]');
      process.exit(2);
    }
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: not a port: ${port}`);
    process.exit(2);
  }
  try {
    const { url } = await serve({ root, port, log: quiet ? () => {} : (line) => console.error(line) });
    console.log(url);
  } catch (error) {
    console.error(`serve-web: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  }
}
