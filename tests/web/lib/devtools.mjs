// A small client of the browser's DevTools protocol over the pipe Chromium opens with
// --remote-debugging-pipe (file descriptors 3 and 4): messages are JSON texts ended by a NUL byte.
// No WebSocket and no package from npm is needed.
import { spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class DevToolsConnection extends EventEmitter {
  #toBrowser;
  #nextId = 1;
  #pending = new Map();
  #buffered = '';

  constructor(toBrowser, fromBrowser) {
    super();
    this.#toBrowser = toBrowser;
    fromBrowser.setEncoding('utf8');
    fromBrowser.on('data', (chunk) => this.#receive(chunk));
  }

  // Sends one command (to the browser, or to the page of sessionId) and resolves with its result.
  send(method, params = {}, sessionId = undefined) {
    const id = this.#nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.#pending.set(id, { resolve, reject, method });
      this.#toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // Rejects every command still waiting for its answer (the browser went away).
  failPending(error) {
    for (const { reject } of this.#pending.values()) reject(error);
    this.#pending.clear();
  }

  #receive(chunk) {
    this.#buffered += chunk;
    let end;
    while ((end = this.#buffered.indexOf('\0')) >= 0) {
      const text = this.#buffered.slice(0, end);
      this.#buffered = this.#buffered.slice(end + 1);
      this.#dispatch(JSON.parse(text));
    }
  }

  #dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.#pending.get(message.id);
      if (!waiting) return;
      this.#pending.delete(message.id);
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
    '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--mute-audio',
    // The test machine runs as root in a container, where Chromium's sandbox cannot start.
    '--no-sandbox',
    'about:blank',
  ];
}

export class Browser {
  #process;
  #profileDir;
  #stderrTail = [];
  connection;

  static async launch({ executable = process.env.CHROMIUM || 'chromium' } = {}) {
    const browser = new Browser();
    await browser.#start(executable);
    return browser;
  }

  async #start(executable) {
    this.#profileDir = mkdtempSync(join(tmpdir(), 'blockhat-chromium-'));
    this.#process = spawn(executable, chromiumFlags(this.#profileDir), {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    this.#process.stderr.setEncoding('utf8');
    this.#process.stderr.on('data', (text) => {
      // Keep the end of the browser's own log for the message of a failure.
      this.#stderrTail.push(text);
      if (this.#stderrTail.length > 200) this.#stderrTail.shift();
    });
    this.connection = new DevToolsConnection(this.#process.stdio[3], this.#process.stdio[4]);
    const exited = new Promise((_, reject) => {
      this.#process.once('exit', (code, signal) => {
        const error = new Error(`chromium exited (${code ?? signal}); its log ends:\n${this.stderrTail()}`);
        this.connection.failPending(error);
        reject(error);
      });
      this.#process.once('error', (error) => reject(new Error(`chromium could not start: ${error.message}`)));
    });
    exited.catch(() => {}); // only raced below; a later exit is reported through the pending commands
    const version = await Promise.race([this.connection.send('Browser.getVersion'), exited]);
    this.version = version.product;
  }

  stderrTail() {
    return this.#stderrTail.join('').split('\n').slice(-40).join('\n');
  }

  // Opens a new tab and attaches to it; the answer is its session id.
  async newTab() {
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    return { targetId, sessionId };
  }

  async close() {
    if (this.#process && this.#process.exitCode === null && this.#process.signalCode === null) {
      const exited = new Promise((resolve) => this.#process.once('exit', resolve));
      this.connection.send('Browser.close').catch(() => {});
      const killTimer = setTimeout(() => this.#process.kill('SIGKILL'), 10000);
      await exited;
      clearTimeout(killTimer);
    }
    rmSync(this.#profileDir, { recursive: true, force: true });
  }
}
