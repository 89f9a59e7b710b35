// Tests of the browser tests' own driver (tests/web/lib/): the DevTools pipe, Chromium's start and
// end, the file server and the PNG reader. Run with `node --test tests/web/driver_test.mjs`; the cases
// that start Chromium are skipped where it is not installed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PassThrough } from 'node:stream';
import { after, describe, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { Browser, DevToolsConnection } from './lib/devtools.mjs';
import { Page } from './lib/page.mjs';
import { decodePng } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'blockhat-driver-test-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// A connection whose browser end is two streams the test reads and writes.
function fakeBrowser(options) {
  const toBrowser = new PassThrough();
  const fromBrowser = new PassThrough();
  const sent = [];
  toBrowser.on('data', (chunk) => sent.push(...chunk.toString('utf8').split('\0').filter(Boolean).map((text) => JSON.parse(text))));
  return { connection: new DevToolsConnection(toBrowser, fromBrowser, options), fromBrowser, sent };
}

describe('DevTools connection', () => {
  const answer = JSON.stringify({ id: 1, result: { text: 'ça marche' } });
  const event = JSON.stringify({ method: 'Page.loadEventFired', params: { timestamp: 3 }, sessionId: 'S' });
  const bytes = Buffer.from(`${event}\0${answer}\0`);
  const cut = bytes.indexOf(Buffer.from('ç')) + 1; // inside the two bytes of 'ç'
  const chunkings = [
    ['all in one chunk', [bytes]],
    ['a byte at a time', [...bytes].map((byte) => Buffer.from([byte]))],
    ['cut inside a character', [bytes.subarray(0, cut), bytes.subarray(cut)]],
    ['cut just before a NUL', [bytes.subarray(0, event.length), bytes.subarray(event.length)]],
  ];
  for (const [name, chunks] of chunkings) {
    test(`reads an event and an answer sent ${name}`, async () => {
      const { connection, fromBrowser } = fakeBrowser();
      const events = [];
      connection.on('Page.loadEventFired', (params, sessionId) => events.push({ params, sessionId }));
      const result = connection.send('Runtime.evaluate', { expression: '1' });
      for (const chunk of chunks) fromBrowser.write(chunk);
      assert.deepEqual(await result, { text: 'ça marche' });
      assert.deepEqual(events, [{ params: { timestamp: 3 }, sessionId: 'S' }]);
    });
  }

  test('sends each command once with its session', async () => {
    const { connection, fromBrowser, sent } = fakeBrowser();
    const result = connection.send('Page.navigate', { url: 'about:blank' }, 'S1');
    fromBrowser.write(`${JSON.stringify({ id: 1, result: {} })}\0`);
    await result;
    assert.deepEqual(sent, [{ id: 1, method: 'Page.navigate', params: { url: 'about:blank' }, sessionId: 'S1' }]);
  });

  test('an error answer names the command', async () => {
    const { connection, fromBrowser } = fakeBrowser();
    const result = connection.send('Page.navigate', { url: 'x' });
    fromBrowser.write(`${JSON.stringify({ id: 1, error: { code: -32000, message: 'Cannot navigate to invalid URL' } })}\0`);
    await assert.rejects(result, /^Error: Page\.navigate: Cannot navigate to invalid URL$/);
  });

  test('a command without an answer fails with its name', async () => {
    const { connection } = fakeBrowser({ commandTimeoutMs: 20 });
    await assert.rejects(connection.send('Page.captureScreenshot'), /Page\.captureScreenshot got no answer within 0\.02 s/);
  });

  test('a late answer to a command that timed out is dropped', async () => {
    const { connection, fromBrowser } = fakeBrowser();
    await assert.rejects(connection.send('A', {}, undefined, { timeoutMs: 10 }), /got no answer/);
    const second = connection.send('B');
    fromBrowser.write(`${JSON.stringify({ id: 1, result: { from: 'A' } })}\0${JSON.stringify({ id: 2, result: { from: 'B' } })}\0`);
    assert.deepEqual(await second, { from: 'B' });
  });

  test('a message longer than the limit fails what waits, and what comes later', async () => {
    const { connection, fromBrowser } = fakeBrowser({ maxMessageBytes: 1000 });
    const waiting = connection.send('Page.captureScreenshot');
    fromBrowser.write(`{"id":1,"result":{"data":"${'A'.repeat(600)}`);
    fromBrowser.write('A'.repeat(600));
    await assert.rejects(waiting, /longer than 1000 bytes/);
    await assert.rejects(connection.send('Browser.getVersion'), /longer than 1000 bytes/);
  });

  test('a message that is not JSON fails what waits', async () => {
    const { connection, fromBrowser } = fakeBrowser();
    const waiting = connection.send('Browser.getVersion');
    fromBrowser.write('not json\0');
    await assert.rejects(waiting, /not JSON: not json/);
  });
});

// A stand-in for Chromium: a shell script that starts a child of its own (as Chromium starts its
// renderers), writes both pids to a file and then does what `body` says.
function fakeChromium(name, body) {
  const pids = join(scratch, `${name}.pids`);
  const script = join(scratch, `${name}.sh`);
  writeFileSync(script, `#!/bin/sh\nsleep 600 &\necho $$ $! > '${pids}'\n${body}\n`);
  chmodSync(script, 0o755);
  return { script, pids: () => readFileSync(pids, 'utf8').trim().split(' ').map(Number) };
}

// Whether a process runs (a zombie has ended: only its exit status is left to collect).
function alive(pid) {
  try {
    return !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

// The processes of a process group that still run.
function groupMembers(pgid) {
  const members = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      if (Number(fields[2]) === pgid && fields[0] !== 'Z') members.push(Number(entry));
    } catch {
      // It ended while being read.
    }
  }
  return members;
}

// A killed process is gone once the kernel has delivered the signal; this waits for that, briefly.
async function gone(pids) {
  for (let i = 0; i < 100 && pids.some(alive); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  return pids.filter(alive);
}

const profiles = () => readdirSync(tmpdir()).filter((name) => name.startsWith('blockhat-chromium-')).sort();

describe('starting and ending the browser', () => {
  const failures = [
    ['a browser that never answers', 'exec sleep 600', /^Error: chromium did not start: DevTools: Browser\.getVersion got no answer within 0\.3 s/],
    ['a browser that exits at once', 'exit 3', /^Error: chromium did not start: chromium exited \(3\)/],
  ];
  for (const [what, body, message] of failures) {
    test(`${what}: a clear error, and nothing of it left running`, async () => {
      const before = profiles();
      const fake = fakeChromium(what.replaceAll(' ', '-'), body);
      await assert.rejects(Browser.launch({ executable: fake.script, startTimeoutMs: 300 }), message);
      assert.deepEqual(await gone(fake.pids()), []);
      assert.deepEqual(profiles(), before);
    });
  }

  test('a browser that is not installed', async () => {
    await assert.rejects(Browser.launch({ executable: join(scratch, 'no-such-chromium') }),
      /chromium did not start: chromium could not start \(.*no-such-chromium\): spawn .* ENOENT/);
  });

  test('a browser that ignores Browser.close is killed with its children', async () => {
    // Answers Browser.getVersion, then nothing more: reads the pipe (fd 3) to the end of time.
    const fake = fakeChromium('deaf', `printf '{"id":1,"result":{"product":"Fake/1"}}\\0' >&4\nexec cat <&3 >/dev/null`);
    const browser = await Browser.launch({ executable: fake.script });
    assert.equal(browser.version, 'Fake/1');
    await browser.close({ closeTimeoutMs: 100 });
    assert.deepEqual(await gone(fake.pids()), []);
  });

  const chromium = process.env.CHROMIUM || 'chromium';
  let installed = true;
  try {
    execFileSync('sh', ['-c', `command -v ${chromium}`], { stdio: 'ignore' });
  } catch {
    installed = false;
  }

  test('Chromium closes with all its processes and its profile', { skip: !installed && `${chromium} is not installed` }, async () => {
    const before = profiles();
    const browser = await Browser.launch();
    const pgid = browser.pid;
    assert.match(browser.version, /Chrome\//);
    await browser.newTab();
    assert.ok(groupMembers(pgid).length > 1, 'Chromium runs helper processes in its group');
    await browser.close();
    assert.deepEqual(await gone(groupMembers(pgid)), []);
    assert.deepEqual(profiles(), before);
  });

  test('a screenshot of a phone tab reads back as the page drew it', { skip: !installed && `${chromium} is not installed` }, async () => {
    const browser = await Browser.launch();
    try {
      const { sessionId } = await browser.newTab();
      const page = new Page(browser.connection, sessionId);
      await page.setUp();
      // The top half red, the rest green, at the phone's width (a page without this meta line is laid
      // out 980 pixels wide and shrunk, as on a phone).
      await page.goto('data:text/html,<meta name="viewport" content="width=device-width">' +
        '<body style="margin:0;background:rgb(20,200,90)"><div style="height:422px;background:rgb(250,30,60)"></div>');
      await page.frames(2);
      assert.deepEqual(await page.evaluate('[innerWidth, innerHeight, devicePixelRatio, navigator.maxTouchPoints]'), [390, 844, 3, 5]);
      const png = decodePng(await page.screenshot());
      assert.deepEqual([png.width, png.height], [1170, 2532]);
      assert.deepEqual(png.at(585, 1260), [250, 30, 60]);
      assert.deepEqual(png.at(585, 1272), [20, 200, 90]);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('file server', () => {
  const site = join(scratch, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<p>home</p>');
  writeFileSync(join(site, 'blockhat.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(join(scratch, 'secret.txt'), 'outside');

  const cases = [
    ['/', 200, 'text/html; charset=utf-8', '<p>home</p>'],
    ['/index.html?args=--seed%207', 200, 'text/html; charset=utf-8', '<p>home</p>'],
    ['/blockhat.wasm', 200, 'application/wasm', '\0asm'],
    ['/missing.js', 404],
    ['/sub', 404],
    ['/../secret.txt', 404],
    ['/%2e%2e/secret.txt', 404],
    ['/sub/..%2f..%2fsecret.txt', 404],
  ];
  test('serves the folder and nothing outside it', async () => {
    const server = await serveFolder(site);
    try {
      const { port } = new URL(server.url);
      for (const [path, status, type, body] of cases) {
        // A raw request: fetch would resolve the dots itself.
        const response = await new Promise((resolve, reject) => {
          import('node:http').then(({ get }) => get({ host: '127.0.0.1', port, path }, (res) => {
            const parts = [];
            res.on('data', (part) => parts.push(part));
            res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body: Buffer.concat(parts).toString('latin1') }));
          }).on('error', reject));
        });
        assert.equal(response.status, status, path);
        if (type) assert.equal(response.type, type, path);
        if (body) assert.equal(response.body, body, path);
      }
    } finally {
      await server.close();
    }
  });
});

describe('PNG reader', () => {
  const width = 7, height = 5;
  const pixel = (x, y) => [(x * 37 + y * 5) % 256, (y * 53 + x * 3) % 256, (x * y * 11 + 90) % 256, 255 - x * 9];

  // A PNG file of the picture above with the given filter on every line, from the raw pixels.
  function encode(channels, filter, { ihdr } = {}) {
    const stride = width * channels;
    const lines = [];
    for (let y = 0; y < height; ++y) {
      const line = Buffer.alloc(stride + 1);
      line[0] = filter;
      for (let x = 0; x < width; ++x) {
        for (let c = 0; c < channels; ++c) {
          const value = (px, py) => (px < 0 || py < 0 ? 0 : pixel(px, py)[c]);
          const a = value(x - 1, y), b = value(x, y - 1), d = value(x - 1, y - 1);
          const p = a + b - d;
          const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - d) ? a
            : Math.abs(p - b) <= Math.abs(p - d) ? b : d;
          const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
          line[1 + x * channels + c] = (value(x, y) - predicted) & 0xff;
        }
      }
      lines.push(line);
    }
    const chunk = (type, data) => {
      const head = Buffer.alloc(8);
      head.writeUInt32BE(data.length, 0);
      head.write(type, 4, 'latin1');
      return Buffer.concat([head, data, Buffer.alloc(4)]); // the reader does not check CRCs
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(ihdr?.width ?? width, 0);
    header.writeUInt32BE(ihdr?.height ?? height, 4);
    header.set([8, channels === 4 ? 6 : 2, 0, 0, 0], 8);
    const data = deflateSync(Buffer.concat(lines));
    return Buffer.concat([Buffer.from('89504e470d0a1a0a', 'hex'), chunk('IHDR', header),
      chunk('IDAT', data.subarray(0, 10)), chunk('IDAT', data.subarray(10)), chunk('IEND', Buffer.alloc(0))]);
  }

  for (const channels of [3, 4]) {
    for (const [filter, name] of ['none', 'sub', 'up', 'average', 'paeth'].entries()) {
      test(`reads ${channels === 4 ? 'RGBA' : 'RGB'} lines filtered by ${name}`, () => {
        const png = decodePng(encode(channels, filter));
        assert.deepEqual([png.width, png.height], [width, height]);
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) assert.deepEqual(png.at(x, y), pixel(x, y).slice(0, 3), `pixel ${x}, ${y}`);
        }
      });
    }
  }

  const good = encode(3, 4);
  const broken = [
    ['not a PNG', Buffer.from('GIF89a....'), /not a PNG file/],
    ['cut inside a chunk', good.subarray(0, 47), /runs past the end/],
    ['cut inside a chunk header', good.subarray(0, 37 + 6), /ends inside a chunk header/],
    ['too wide', encode(3, 0, { ihdr: { width: 100000 } }), /100000 x 5 pixels is not read here/],
    ['taller than its data', encode(3, 0, { ihdr: { height: 6 } }), /wrong length/],
    ['claims less than its data', encode(3, 0, { ihdr: { height: 4 } }), /does not inflate to 7 x 4 pixels/],
  ];
  for (const [what, bytes, message] of broken) {
    test(`refuses a file ${what}`, () => assert.throws(() => decodePng(bytes), message));
  }
});
