#!/usr/bin/env node
// Figures of the web build in headless Chromium on the phone's viewport (390 x 844 at ratio 3):
//  1. download: every file the page loaded on a first visit, its size and its size with gzip -9;
//  2. time from navigation to the first drawn frame: the first visit's (the tutorial) and, over RUNS
//     return visits, the main menu's, both as the page's performance.now() when the game logged the
//     scene's first drawn frame;
//  3. the time of one frame while a piece is dragged: the duration of each animation-frame callback (the
//     game's whole frame: input, update, drawing) while a finger moves a tray piece over the board for
//     DRAG_FRAMES steps; once as the page runs (WebGL's drawing itself then happens afterwards in the
//     GPU process), once with each frame waiting for WebGL's drawing (one pixel read back); and the interval between frames.
// Usage: node bench/web_figures.mjs [WEB_DIR] [RUNS] [DRAG_FRAMES]   (default build/web 10 300)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser } from '../tests/web/lib/devtools.mjs';
import { Page } from '../tests/web/lib/page.mjs';
import { serveFolder } from '../tests/web/lib/server.mjs';
import { at, claimDailyGift, hasLine, repeatUntil, waitForSavedData } from '../tests/web/lib/blockhat.mjs';

const webDir = process.argv[2] ?? 'build/web';
const runs = Number(process.argv[3] ?? 10);
const dragFrames = Number(process.argv[4] ?? 300);

// Nearest-rank percentile of sorted numbers.
const percentile = (sorted, p) => sorted[Math.max(0, Math.ceil((p / 100) * sorted.length) - 1)];
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return { n: sorted.length, median: percentile(sorted, 50), p95: percentile(sorted, 95), min: sorted[0], max: sorted.at(-1) };
};
const ms = (value) => `${value.toFixed(2)} ms`;

async function openTab(browser) {
  const { targetId, sessionId } = await browser.newTab();
  const page = new Page(browser.connection, sessionId);
  // Without the file the game keeps its compiled-in configuration (the page says so on its console).
  page.expectedErrors.push(/status of 404 .*\/remote-config\.json\)$/);
  await page.setUp();
  return {
    page,
    close: async () => {
      page.detach();
      await browser.connection.send('Target.closeTarget', { targetId });
    },
  };
}

// The page's clock when the first frame of `scene` (any scene when null) was logged as drawn.
async function firstDrawnMs(page, scene) {
  const name = scene ?? "[^']+";
  await page.waitForLine(new RegExp(`scene '${name}' first drawn at frame`), { failOnError: false });
  const { firstDrawn } = await page.probe();
  return scene ? firstDrawn[scene] : Math.min(...Object.values(firstDrawn));
}

async function main() {
  const server = await serveFolder(webDir);
  const browser = await Browser.launch();
  try {
    // 1 and the first visit of 2: a fresh profile, nothing cached.
    const first = await openTab(browser);
    await first.page.goto(`${server.url}index.html`);
    const firstVisitMs = await firstDrawnMs(first.page, null);
    // Late loads (configuration, the service worker's own copy of the build) have two seconds.
    await first.page.frames(120);
    const files = new Map();
    for (const request of first.page.requests.values()) {
      const url = new URL(request.url);
      if (request.status !== 200 || url.origin !== new URL(server.url).origin) continue;
      const path = decodeURIComponent(url.pathname);
      const body = readFileSync(join(webDir, path.endsWith('/') ? `${path}index.html` : path));
      files.set(url.pathname, { bytes: body.length, gzip: gzipSync(body, { level: 9 }).length });
    }
    console.log('download of a first visit (files the page loaded; gzip -9 of each):');
    let bytes = 0, gzip = 0;
    for (const [path, size] of [...files].sort((a, b) => b[1].gzip - a[1].gzip)) {
      console.log(`  ${path.padEnd(28)} ${String(size.bytes).padStart(9)} B  gzip ${String(size.gzip).padStart(8)} B`);
      bytes += size.bytes;
      gzip += size.gzip;
    }
    console.log(`  total ${files.size} files: ${bytes} B (${(bytes / 1e6).toFixed(3)} MB), ` +
      `gzip ${gzip} B (${(gzip / 1e6).toFixed(3)} MB, ${(gzip / 1048576).toFixed(3)} MiB)`);
    const served = server.served.reduce((sum, file) => sum + file.bytes, 0);
    console.log(`  (the server answered ${server.served.length} requests, ${served} B, the service worker's copy included)`);
    if (first.page.errors.length) console.log(`  page errors: ${first.page.errors.join('; ')}`);
    await first.close();

    // The tutorial skipped and the day's gift claimed, so return visits open the menu with nothing over
    // it (at the debug log level, whose lines tell when each step is done).
    const setup = await openTab(browser);
    const { page } = setup;
    await page.goto(`${server.url}index.html?args=${encodeURIComponent('--log-level debug')}`);
    await page.waitForLine(/tutorial step 1/, { failOnError: false });
    await repeatUntil(page, 'skipping the tutorial', () => page.tap(at.tutorialSkip),
      () => hasLine(page, /Finished Tutorial/));
    const claimed = await claimDailyGift(page, 0);
    await waitForSavedData(page, claimed);
    await setup.close();

    // Return visits: the menu, and a classic game straight away as the desktop figure starts one.
    const visits = async (query, scene) => {
      const times = [];
      for (let run = 0; run < runs; ++run) {
        const visit = await openTab(browser);
        await visit.page.goto(`${server.url}index.html${query}`);
        times.push(await firstDrawnMs(visit.page, scene));
        await visit.close();
      }
      return summary(times);
    };
    const menu = await visits('', 'MainMenuScene');
    const classic = await visits(`?args=${encodeURIComponent('--mode classic')}`, 'GameScene');
    console.log('navigation to the first drawn frame:');
    console.log(`  first visit (fresh profile, the tutorial): ${ms(firstVisitMs)}`);
    for (const [what, figure] of [['main menu', menu], ['classic game (--mode classic)', classic]]) {
      console.log(`  return visit, ${what}, ${figure.n} runs: median ${ms(figure.median)} ` +
        `(min ${ms(figure.min)}, max ${ms(figure.max)})`);
    }

    // 3. A finger holds the middle piece and moves it over the board every frame, then takes it back;
    // once timing the game's frame as the page runs it, once waiting for WebGL to finish each frame.
    const game = await openTab(browser);
    await game.page.goto(`${server.url}index.html?args=${encodeURIComponent('--mode classic --seed 7')}`);
    await firstDrawnMs(game.page, 'GameScene');
    await game.page.frames(120); // the scene's fade-in
    const drag = async (finishGl) => {
      await game.page.evaluate(`Object.assign(window.__blockhatProbe, { frameMs: [], frameStarts: [], finishGl: ${finishGl} })`);
      await game.page.touch('touchStart', at.trayMiddle);
      await game.page.frames(3);
      await game.page.evaluate('window.__blockhatProbe.recording = true');
      const started = performance.now();
      for (let i = 1; i <= dragFrames; ++i) {
        const t = i / 60;
        await game.page.touch('touchMove', { x: 195 + 120 * Math.sin(t * 2.1), y: 380 + 140 * Math.sin(t * 1.3) });
        await game.page.frames(1);
      }
      const seconds = (performance.now() - started) / 1000;
      await game.page.evaluate('window.__blockhatProbe.recording = false');
      await game.page.touch('touchMove', at.trayMiddle);
      await game.page.frames(1);
      await game.page.touch('touchEnd', null);
      await game.page.frames(30);
      const probed = await game.page.probe();
      const frames = summary(probed.frameMs);
      const intervals = summary(probed.frameStarts.slice(1).map((start, i) => start - probed.frameStarts[i]));
      console.log(`  ${finishGl ? 'waiting for WebGL to draw it' : "the game's frame (main thread)"}, ${frames.n} frames in ` +
        `${seconds.toFixed(1)} s: median ${ms(frames.median)}, 95th percentile ${ms(frames.p95)}, max ${ms(frames.max)}; ` +
        `from one frame's start to the next: median ${ms(intervals.median)}, 95th percentile ${ms(intervals.p95)}`);
    };
    console.log(`one frame while a piece is dragged (${dragFrames} finger moves, one a frame of the harness):`);
    await drag(false);
    await drag(true);
    await game.close();
    console.log(`browser: ${browser.version}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
