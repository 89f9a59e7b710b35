// One browser tab driven through the DevTools protocol: a phone's viewport with touch, the page's
// console kept as lines, errors collected, touches, screenshots and a probe of the page's frames.

// Runs in the page before any of its own scripts. It times every animation-frame callback (the
// game's main loop runs in them), notes when each started, and when the first drawn frame of a scene
// is logged.
const probeScript = `(() => {
  const request = window.requestAnimationFrame.bind(window);
  // requestFrame is the browser's own, for the harness's waits, which are not the game's frames.
  // finishGl: each frame also waits until WebGL has drawn it (reading one pixel back from the page's GL
  // context, GLctx, waits for every command before it; Chromium's finish() does not wait), so the time
  // includes the drawing that otherwise runs in the browser's GPU process afterwards.
  const probe = { recording: false, finishGl: false, frameMs: [], frameStarts: [], firstDrawn: {}, requestFrame: request };
  window.__blockhatProbe = probe;
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
      if (probe.finishGl && typeof GLctx !== 'undefined' && GLctx) {
        GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
      }
    } finally {
      if (probe.recording) {
        probe.frameMs.push(performance.now() - start);
        probe.frameStarts.push(start);
      }
    }
  });
  const log = console.log.bind(console);
  console.log = (...args) => {
    const text = args.join(' ');
    const scene = /scene '([^']+)' first drawn at frame/.exec(text);
    if (scene && !(scene[1] in probe.firstDrawn)) probe.firstDrawn[scene[1]] = performance.now();
    log(...args);
  };
})();`;

export const phone = { width: 390, height: 844, deviceScaleFactor: 3 };

export class Page {
  #connection;
  #sessionId;
  #waiters = [];
  #listeners = []; // [event, handler] on the browser's connection, shared with other tabs
  lines = []; // every console line of this tab, oldest first, as { type, text }
  errors = []; // console errors, uncaught exceptions and failed loads
  requests = new Map(); // requestId -> { url, status, encodedBytes }
  expectedErrors = []; // patterns of error texts the test knows to be harmless (each said why)

  constructor(connection, sessionId) {
    this.#connection = connection;
    this.#sessionId = sessionId;
    const on = (name, handler) => {
      connection.on(name, handler);
      this.#listeners.push([name, handler]);
    };
    on('Runtime.consoleAPICalled', (event, session) => {
      if (session !== this.#sessionId) return;
      const text = event.args.map((arg) => ('value' in arg ? String(arg.value) : arg.description ?? '')).join(' ');
      this.#addLine(event.type, text);
      if (event.type === 'error' || event.type === 'assert') this.#error(`console ${event.type}: ${text}`);
    });
    on('Runtime.exceptionThrown', (event, session) => {
      if (session !== this.#sessionId) return;
      const details = event.exceptionDetails;
      this.#error(`uncaught: ${details.exception?.description ?? details.text}`);
    });
    on('Log.entryAdded', ({ entry }, session) => {
      if (session !== this.#sessionId || entry.level !== 'error') return;
      this.#error(`browser: ${entry.text}${entry.url ? ` (${entry.url})` : ''}`);
    });
    on('Network.responseReceived', ({ requestId, response }, session) => {
      if (session !== this.#sessionId) return;
      this.requests.set(requestId, { url: response.url, status: response.status, encodedBytes: 0 });
    });
    on('Network.loadingFinished', ({ requestId, encodedDataLength }, session) => {
      if (session !== this.#sessionId || !this.requests.has(requestId)) return;
      this.requests.get(requestId).encodedBytes = encodedDataLength;
    });
    on('Network.loadingFailed', ({ requestId, errorText, canceled }, session) => {
      if (session !== this.#sessionId || canceled) return;
      this.#error(`load failed: ${this.requests.get(requestId)?.url ?? requestId}: ${errorText}`);
    });
  }

  // Stops listening to the browser (the tab is being closed).
  detach() {
    for (const [name, handler] of this.#listeners) this.#connection.off(name, handler);
    this.#listeners = [];
  }

  send(method, params = {}) {
    return this.#connection.send(method, params, this.#sessionId);
  }

  // The phone: 390 x 844 CSS pixels at three device pixels each, touch events instead of a mouse.
  async setUp() {
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.send('Network.enable');
    await this.send('Page.enable');
    await this.send('Page.addScriptToEvaluateOnNewDocument', { source: probeScript });
    await this.send('Emulation.setDeviceMetricsOverride', {
      ...phone, mobile: true, screenWidth: phone.width, screenHeight: phone.height,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`navigation to ${url} failed: ${result.errorText}`);
  }

  async reload() {
    this.lines.push({ type: 'harness', text: '--- reload ---' });
    await this.send('Page.reload', { ignoreCache: false });
  }

  // Resolves with the first console line (from index `from` on) that matches pattern; rejects after
  // timeoutMs, or as soon as the page reports an error, with the lines seen so far.
  waitForLine(pattern, { from = 0, timeoutMs = 120000, failOnError = true } = {}) {
    return new Promise((resolve, reject) => {
      const check = () => {
        for (let i = from; i < this.lines.length; ++i) {
          const match = pattern.exec(this.lines[i].text);
          if (match) return { index: i, match, text: this.lines[i].text };
        }
        return null;
      };
      const waiter = {
        check: () => {
          const found = check();
          if (found) {
            finish();
            resolve(found);
          } else if (failOnError && this.errors.length) {
            finish();
            reject(new Error(`the page reported errors while waiting for ${pattern}:\n${this.errors.join('\n')}`));
          }
        },
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`no console line matched ${pattern} within ${timeoutMs / 1000} s; the last lines:\n` +
          this.lines.slice(-30).map((line) => `  [${line.type}] ${line.text}`).join('\n')));
      }, timeoutMs);
      const finish = () => {
        clearTimeout(timer);
        this.#waiters = this.#waiters.filter((w) => w !== waiter);
      };
      this.#waiters.push(waiter);
      waiter.check();
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Resolves once the page has run `count` more animation frames (the game's frames).
  async frames(count = 1) {
    await this.evaluate(`new Promise((resolve) => {
      const request = window.__blockhatProbe?.requestFrame ?? requestAnimationFrame;
      let left = ${count};
      const step = () => (--left <= 0 ? resolve() : request(step));
      request(step);
    })`);
  }

  // Touches at CSS pixel points of the viewport. Every step of a drag waits for a frame of the page,
  // as a finger moves while the game draws.
  async touch(type, point) {
    const touchPoints = point ? [{ x: point.x, y: point.y, id: 0, radiusX: 2, radiusY: 2, force: 1 }] : [];
    await this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(point) {
    await this.touch('touchStart', point);
    await this.frames(2);
    await this.touch('touchEnd', null);
    await this.frames(2);
  }

  async drag(from, to, { steps = 20, holdFrames = 0 } = {}) {
    await this.touch('touchStart', from);
    await this.frames(3);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await this.frames(1);
    }
    if (holdFrames) await this.frames(holdFrames);
    await this.touch('touchEnd', null);
    await this.frames(2);
  }

  // A PNG of the viewport at device pixels (1170 x 2532 for the phone), as a Buffer.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  probe() {
    return this.evaluate('({ ...window.__blockhatProbe, requestFrame: undefined })');
  }

  #error(text) {
    if (this.expectedErrors.some((pattern) => pattern.test(text))) return;
    this.errors.push(text);
    this.#notify();
  }

  #addLine(type, text) {
    for (const line of text.split('\n')) this.lines.push({ type, text: line });
    this.#notify();
  }

  #notify() {
    for (const waiter of [...this.#waiters]) waiter.check();
  }
}
