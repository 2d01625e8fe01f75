// Compares two PNG screenshots with a tolerance: the web build draws through the same code
// but another compiler and maths library, so a few pixels of anti-aliased edges may differ.
//
//   node compare_png.js EXPECTED.png ACTUAL.png
//
// Fails (exit 1) when the sizes differ, when more than 0.5% of the pixels differ by more than
// 24 in any channel, or when the mean difference over all channels exceeds 1.0.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const kPixelThreshold = 24;
const kMaxDifferentFraction = 0.005;
const kMaxMeanDifference = 1.0;

function decode(path) {
  const data = fs.readFileSync(path);
  let pos = 8;
  let width = 0, height = 0, colour = 0, depth = 0, interlace = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
      interlace = body[12];
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour];
  if (depth !== 8 || interlace !== 0 || !channels)
    throw new Error(path + ': only 8-bit, non-interlaced grey/RGB/RGBA pictures are compared');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const kind = raw[y * (stride + 1)];
    const src = y * (stride + 1) + 1;
    const row = y * stride;
    for (let i = 0; i < stride; i++) {
      const x = raw[src + i];
      const a = i >= channels ? out[row + i - channels] : 0;
      const b = y > 0 ? out[row - stride + i] : 0;
      const c = i >= channels && y > 0 ? out[row - stride + i - channels] : 0;
      let v;
      switch (kind) {
        case 0: v = x; break;
        case 1: v = x + a; break;
        case 2: v = x + b; break;
        case 3: v = x + ((a + b) >> 1); break;
        case 4: {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v = x + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
          break;
        }
        default: throw new Error(path + ': bad filter ' + kind);
      }
      out[row + i] = v & 255;
    }
  }
  return {width, height, channels, pixels: out};
}

function compare(expectedPath, actualPath) {
  const e = decode(expectedPath), a = decode(actualPath);
  if (e.width !== a.width || e.height !== a.height || e.channels !== a.channels)
    return `size ${a.width}x${a.height}x${a.channels}, expected ${e.width}x${e.height}x${e.channels}`;
  const n = e.width * e.height;
  let different = 0, sum = 0;
  for (let p = 0; p < n; p++) {
    let worst = 0;
    for (let c = 0; c < e.channels; c++) {
      const d = Math.abs(e.pixels[p * e.channels + c] - a.pixels[p * e.channels + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > kPixelThreshold) different++;
  }
  const fraction = different / n, mean = sum / (n * e.channels);
  if (fraction > kMaxDifferentFraction || mean > kMaxMeanDifference)
    return `${(fraction * 100).toFixed(2)}% of the pixels differ, mean difference ${mean.toFixed(2)}`;
  return null;
}

if (require.main === module) {
  const problem = compare(process.argv[2], process.argv[3]);
  if (problem) {
    console.error(`${process.argv[3]}: ${problem} (against ${process.argv[2]})`);
    process.exit(1);
  }
}
module.exports = {compare, decode};
