// SPDX-License-Identifier: MIT
// Reads a PNG file into RGBA bytes with nothing but node's zlib, for the tests that hold the
// page's canvas against pictures the Linux programs wrote (the simulator's map, the Qt
// window's face). Only what those programs write is read: 8 bits per sample, no interlace;
// grey, RGB, a palette, grey with alpha, RGBA. Anything else is refused rather than guessed.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// Samples per pixel for each colour type.
const kChannels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

// {width, height, rgba: Uint8Array}, the layout of the tests' CanvasPixels.
export function ReadPng(path) {
  const file = readFileSync(path);
  if (file.length < 8 || !file.subarray(0, 8).equals(kSignature)) throw new Error(`${path}: not a PNG file`);
  let width = 0, height = 0, colourType = -1, palette = null, transparency = null;
  const data = [];
  for (let at = 8; at + 8 <= file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || !(colourType in kChannels) || body[12] !== 0)
        throw new Error(`${path}: bit depth ${body[8]}, colour type ${colourType}, interlace ${body[12]} not read here`);
    } else if (type === 'PLTE') palette = body;
    else if (type === 'tRNS') transparency = body;
    else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
  }
  if (width === 0 || height === 0) throw new Error(`${path}: no picture header`);
  const channels = kChannels[colourType];
  const stride = width * channels;
  const raw = inflateSync(Buffer.concat(data));
  if (raw.length < height * (stride + 1)) throw new Error(`${path}: ${raw.length} bytes of pixels, short`);
  // Undo each row's filter (channels bytes make one pixel at 8 bits).
  const samples = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? samples[out + i - channels] : 0;
      const up = y > 0 ? samples[out - stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? samples[out - stride + i - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) >> 1; break;
        case 4: {
          const p = left + up - upLeft;
          const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
          predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
          break;
        }
        default: throw new Error(`${path}: row ${y} has filter ${filter}`);
      }
      samples[out + i] = (row[i] + predicted) & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = p * channels, d = p * 4;
    if (colourType === 3) {
      const index = samples[s];
      if (!palette || 3 * index + 2 >= palette.length) throw new Error(`${path}: palette index ${index} out of range`);
      rgba.set(palette.subarray(3 * index, 3 * index + 3), d);
      rgba[d + 3] = transparency && index < transparency.length ? transparency[index] : 255;
    } else if (colourType === 0 || colourType === 4) {
      rgba[d] = rgba[d + 1] = rgba[d + 2] = samples[s];
      rgba[d + 3] = colourType === 4 ? samples[s + 1] : 255;
    } else {
      rgba[d] = samples[s];
      rgba[d + 1] = samples[s + 1];
      rgba[d + 2] = samples[s + 2];
      rgba[d + 3] = colourType === 6 ? samples[s + 3] : 255;
    }
  }
  return { width, height, rgba };
}
