// A small client of the browser's DevTools protocol over the pipe Chromium opens with
// --remote-debugging-pipe (file descriptors 3 and 4): messages are JSON texts ended by a NUL byte.
// No WebSocket and no package from npm is needed.
import { spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The largest message accepted from the browser: a phone-sized screenshot is a few megabytes of base64.
export const maxBrowserMessageBytes = 64 * 1024 * 1024;
// How long a command may go unanswered; a page that hangs in a frame stops answering its evaluations.
export const defaultCommandTimeoutMs = 60000;

export class DevToolsConnection extends EventEmitter {
  #toBrowser;
  #nextId = 1;
  #pending = new Map();
  #chunks = []; // the start of a message still waiting for its NUL
  #chunkBytes = 0;
  #closedBy = null;
  #maxMessageBytes;
  commandTimeoutMs;

  constructor(toBrowser, fromBrowser, { commandTimeoutMs = defaultCommandTimeoutMs, maxMessageBytes = maxBrowserMessageBytes } = {}) {
    super();
    this.#toBrowser = toBrowser;
    this.commandTimeoutMs = commandTimeoutMs;
    this.#maxMessageBytes = maxMessageBytes;
    fromBrowser.on('data', (chunk) => this.#receive(chunk));
    // Writing to a browser that has gone fails its commands, not the whole process.
    toBrowser.on('error', (error) => this.failPending(new Error(`the pipe to the browser broke: ${error.message}`)));
  }

  // Sends one command (to the browser, or to the page of sessionId) and resolves with its result;
  // rejects when the browser answers with an error or does not answer within timeoutMs.
  send(method, params = {}, sessionId = undefined, { timeoutMs = this.commandTimeoutMs } = {}) {
    if (this.#closedBy) return Promise.reject(this.#closedBy);
    const id = this.#nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.#pending.delete(id);
        reject(new Error(`DevTools: ${method} got no answer within ${timeoutMs / 1000} s`));
      }, timeoutMs);
      this.#pending.set(id, { resolve, reject, method, timer });
      this.#toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // Rejects every command still waiting for its answer, and every later one (the browser went away).
  failPending(error) {
    this.#closedBy ??= error;
    for (const { reject, timer } of this.#pending.values()) {
      clearTimeout(timer);
      reject(error);
    }
    this.#pending.clear();
  }

  #receive(chunk) {
    let start = 0;
    for (let end = chunk.indexOf(0); end >= 0; end = chunk.indexOf(0, start)) {
      this.#chunks.push(chunk.subarray(start, end));
      const text = Buffer.concat(this.#chunks).toString('utf8');
      this.#chunks = [];
      this.#chunkBytes = 0;
      start = end + 1;
      let message;
      try {
        message = JSON.parse(text);
      } catch {
        this.failPending(new Error(`DevTools: the browser sent a message that is not JSON: ${text.slice(0, 200)}`));
        return;
      }
      this.#dispatch(message);
    }
    if (start < chunk.length) {
      this.#chunkBytes += chunk.length - start;
      if (this.#chunkBytes > this.#maxMessageBytes) {
        this.#chunks = [];
        this.#chunkBytes = 0;
        this.failPending(new Error(`DevTools: a message from the browser is longer than ${this.#maxMessageBytes} bytes`));
        return;
      }
      this.#chunks.push(chunk.subarray(start));
    }
  }

  #dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.#pending.get(message.id);
      if (!waiting) return;
      this.#pending.delete(message.id);
      clearTimeout(waiting.timer);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    // An event: listeners get (params, sessionId).
    this.emit(message.method, message.params, message.sessionId);
  }
}

// Flags of a headless Chromium that draws WebGL on the CPU (SwiftShader through ANGLE), in a fresh
// profile of its own, with its log on stderr.
export function chromiumFlags(profileDir) {
  return [
    '--headless=new',
    '--remote-debugging-pipe',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--enable-logging=stderr',
    '--v=0',
    `--user-data-dir=${profileDir}`,
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-extensions',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-crash-reporter',
    '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--mute-audio',
    // The test machine runs as root in a container, where Chromium's sandbox cannot start.
    '--no-sandbox',
    'about:blank',
  ];
}

// Browsers still running, so that a harness killed by a signal takes them along.
const running = new Set();
function killRunning() {
  for (const browser of running) browser.killNow();
}
process.once('exit', killRunning);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    console.error(`stopped by ${signal}: closing the browser`);
    killRunning();
    process.exit(128 + { SIGHUP: 1, SIGINT: 2, SIGTERM: 15 }[signal]);
  });
}

export class Browser {
  #process;
  #profileDir;
  #stderrTail = [];
  #exited;
  connection;

  // Starts Chromium (CHROMIUM from the environment, or `chromium`); fails when it exits or does not
  // answer within startTimeoutMs, without leaving it running.
  static async launch({ executable = process.env.CHROMIUM || 'chromium', startTimeoutMs = 60000 } = {}) {
    const browser = new Browser();
    try {
      await browser.#start(executable, startTimeoutMs);
    } catch (error) {
      await browser.close({ closeTimeoutMs: 0 });
      throw error;
    }
    return browser;
  }

  async #start(executable, startTimeoutMs) {
    this.#profileDir = mkdtempSync(join(tmpdir(), 'blockhat-chromium-'));
    // A process group of its own: Chromium's renderer, GPU and utility processes go with it at the end.
    this.#process = spawn(executable, chromiumFlags(this.#profileDir), {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
      detached: true,
    });
    running.add(this);
    this.#process.stderr.setEncoding('utf8');
    this.#process.stderr.on('data', (text) => {
      // Keep the end of the browser's own log for the message of a failure.
      this.#stderrTail.push(text);
      if (this.#stderrTail.length > 200) this.#stderrTail.shift();
    });
    this.connection = new DevToolsConnection(this.#process.stdio[3], this.#process.stdio[4]);
    this.#exited = new Promise((resolve) => {
      this.#process.once('exit', (code, signal) => {
        running.delete(this);
        this.connection.failPending(new Error(`chromium exited (${code ?? signal}); its log ends:\n${this.stderrTail()}`));
        resolve();
      });
      this.#process.once('error', (error) => {
        running.delete(this);
        this.connection.failPending(new Error(`chromium could not start (${executable}): ${error.message}`));
        resolve();
      });
    });
    const version = await this.connection.send('Browser.getVersion', {}, undefined, { timeoutMs: startTimeoutMs })
      .catch((error) => {
        throw new Error(`chromium did not start: ${error.message}`);
      });
    this.version = version.product;
  }

  get pid() {
    return this.#process?.pid;
  }

  // The end of Chromium's own log, without the page's console lines (the tests print those themselves)
  // and without the complaints of a machine with no desktop session (no D-Bus, no screen saver).
  stderrTail() {
    const noise = /:INFO:CONSOLE|dbus|bluez|idle_linux|unexpected operator/;
    return this.#stderrTail.join('').split('\n').filter((line) => !noise.test(line)).slice(-40).join('\n');
  }

  // Opens a new tab and attaches to it; the answer is its session id.
  async newTab() {
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    return { targetId, sessionId };
  }

  // For a harness that is going away and cannot wait: kills the browser and removes its profile.
  killNow() {
    this.kill();
    if (this.#profileDir) rmSync(this.#profileDir, { recursive: true, force: true });
  }

  // Kills the whole process group at once.
  kill() {
    if (!this.#process?.pid) return;
    try {
      process.kill(-this.#process.pid, 'SIGKILL');
    } catch {
      // The group is already gone.
    }
  }

  // Asks Chromium to close, kills it after closeTimeoutMs, then kills what is left of its process group
  // and removes the profile.
  async close({ closeTimeoutMs = 10000 } = {}) {
    if (this.#process?.pid && this.#process.exitCode === null && this.#process.signalCode === null) {
      this.connection.send('Browser.close', {}, undefined, { timeoutMs: closeTimeoutMs }).catch(() => {});
      const killTimer = setTimeout(() => this.kill(), closeTimeoutMs);
      await this.#exited;
      clearTimeout(killTimer);
    }
    this.kill();
    if (this.#profileDir) rmSync(this.#profileDir, { recursive: true, force: true });
  }
}
