// Reads the 8-bit RGB and RGBA PNG pictures the browser's screenshots are, so tests can look at pixels.
import { inflateSync } from 'node:zlib';

// Larger than any screenshot the tests take (a phone at ratio 3 is 1170 x 2532).
export const maxPngSide = 8192;

export function decodePng(buffer) {
  const signature = '89504e470d0a1a0a';
  if (buffer.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  for (let at = 8; at < buffer.length;) {
    if (at + 12 > buffer.length) throw new Error('PNG file ends inside a chunk header');
    const length = buffer.readUInt32BE(at);
    if (at + 12 + length > buffer.length) throw new Error(`PNG chunk of ${length} bytes runs past the end of the file`);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      if (length !== 13) throw new Error(`PNG header chunk of ${length} bytes`);
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (!width || !height || width > maxPngSide || height > maxPngSide) {
        throw new Error(`PNG of ${width} x ${height} pixels is not read here`);
      }
      const [depth, colour, , , interlace] = data.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) {
        throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      compressed.push(data);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!channels) throw new Error('PNG file has no header chunk');
  const stride = width * channels;
  // Inflating stops at the size the header promises, so a small file cannot claim gigabytes.
  let raw;
  try {
    raw = inflateSync(Buffer.concat(compressed), { maxOutputLength: height * (stride + 1) });
  } catch (error) {
    throw new Error(`PNG data does not inflate to ${width} x ${height} pixels: ${error.message}`);
  }
  if (raw.length !== height * (stride + 1)) throw new Error('PNG data has the wrong length');
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[i - channels] : 0;
      const upLeft = i >= channels ? up[i - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up[i]; break;
        case 3: predicted = (left + up[i]) >> 1; break;
        case 4: {
          const p = left + up[i] - upLeft;
          const pa = Math.abs(p - left), pb = Math.abs(p - up[i]), pc = Math.abs(p - upLeft);
          predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up[i] : upLeft;
          break;
        }
        default: throw new Error(`PNG line ${y} has unknown filter ${filter}`);
      }
      out[i] = (line[i] + predicted) & 0xff;
    }
  }
  return {
    width, height,
    // [r, g, b] at a device pixel.
    at(x, y) {
      const i = (Math.round(y) * width + Math.round(x)) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
    // The mean colour of a square of side `size` around a point.
    meanAround(x, y, size) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let dy = -size >> 1; dy < size >> 1; ++dy) {
        for (let dx = -size >> 1; dx < size >> 1; ++dx) {
          const px = Math.round(x) + dx, py = Math.round(y) + dy;
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          const c = this.at(px, py);
          sum[0] += c[0]; sum[1] += c[1]; sum[2] += c[2]; ++n;
        }
      }
      return sum.map((v) => v / Math.max(n, 1));
    },
    // How many distinct colours (quantised to 4 bits a channel) a box holds: a blank or a single
    // filled area has one or two.
    distinctColours(x0, y0, x1, y1, step = 3) {
      const seen = new Set();
      for (let y = y0; y < y1; y += step) {
        for (let x = x0; x < x1; x += step) {
          const [r, g, b] = this.at(x, y);
          seen.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
        }
      }
      return seen.size;
    },
  };
}
