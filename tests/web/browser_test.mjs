#!/usr/bin/env node
// The web build played in headless Chromium on a phone's viewport (390 x 844 at ratio 3, touch):
//   menu         a first visit: no console error, the tutorial is skipped, the day's gift claimed; after
//                a reload the main menu draws with its buttons' colours where the buttons are
//   drag_resume  a classic game: a tray piece dragged onto the board by touch scores; after a reload the
//                game resumes with the same score and the same cells filled
//   continue     the autoplayer plays a classic game until the game asks whether to continue
// Usage: node tests/web/browser_test.mjs WEB_DIR TEST [PICTURE_DIR]
// Pictures of what the test saw go to PICTURE_DIR (web-menu.png, web-game.png, web-continue.png).
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './lib/devtools.mjs';
import { Page, phone } from './lib/page.mjs';
import { serveFolder } from './lib/server.mjs';
import {
  at, boardCells, claimDailyGift, hasLine, look, menuButtons, near, repeatUntil, waitForPicture, waitForSavedData,
} from './lib/blockhat.mjs';

const [webDir, testName, pictureDir] = process.argv.slice(2);

const gameUrl = (server, args) => `${server.url}index.html?args=${encodeURIComponent(args)}`;

function savePicture(view, name) {
  if (!pictureDir) return;
  mkdirSync(pictureDir, { recursive: true });
  writeFileSync(join(pictureDir, name), view.bytes);
}

// Waits until the menu has faded in: every button shows its colour.
function menuDrawn(view) {
  const wrong = menuButtons
    .map((button) => ({ button, colour: view.colourAt(button) }))
    .filter(({ button, colour }) => !near(colour, button.colour));
  if (!wrong.length) return null;
  return wrong.map(({ button, colour }) => `${button.name} is ${colour} (wants ${button.colour})`).join('; ');
}

async function menuTest(page, server) {
  // A first visit plays the tutorial; its skip control stores that it was seen and starts a game.
  await page.goto(gameUrl(server, '--log-level debug --seed 7'));
  await page.waitForLine(/tutorial step 1/);
  await repeatUntil(page, 'skipping the tutorial', () => page.tap(at.tutorialSkip),
    () => hasLine(page, /Finished Tutorial/));
  const finished = await page.waitForLine(/Finished Tutorial/);
  const claimed = await claimDailyGift(page, finished.index);
  await waitForSavedData(page, claimed);

  await page.reload();
  const reloaded = page.lines.length;
  await page.waitForLine(/scene 'MainMenuScene' first drawn at frame/, { from: reloaded });
  const view = await waitForPicture(page, 'the main menu', menuDrawn);
  // Not a blank page: the menu has many colours (buttons, hat, texts), not one or two.
  const colours = view.png.distinctColours(0, 0, view.png.width, view.png.height, 9);
  if (colours < 40) throw new Error(`the menu picture has only ${colours} colours`);
  if (hasLine(page, /tutorial step 1/, reloaded)) throw new Error('the tutorial played again after the reload');
  // The canvas fills the phone's screen at its pixel ratio.
  const canvas = await page.evaluate(`(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const { width, height } = document.getElementById('canvas');
    return { width, height, cssWidth: box.width, cssHeight: box.height };
  })()`);
  const wanted = { width: phone.width * phone.deviceScaleFactor, height: phone.height * phone.deviceScaleFactor,
    cssWidth: phone.width, cssHeight: phone.height };
  if (JSON.stringify(canvas) !== JSON.stringify(wanted)) {
    throw new Error(`the canvas is ${JSON.stringify(canvas)}, not ${JSON.stringify(wanted)}`);
  }
  savePicture(view, 'web-menu.png');
}

async function dragResumeTest(page, server) {
  const url = gameUrl(server, '--mode classic --seed 7 --log-level debug');
  await page.goto(url);
  await page.waitForLine(/scene 'GameScene' first drawn at frame/);
  await claimDailyGift(page, 0);
  const empty = boardCells(await look(page));
  if (empty.includes('#')) throw new Error(`a new game's board is not empty:\n${empty}`);

  const beforeDrag = page.lines.length;
  await repeatUntil(page, 'dragging the middle piece onto the board',
    () => page.drag(at.trayMiddle, at.boardDrop),
    () => hasLine(page, /gift progress: points [1-9]/, beforeDrag), { attempts: 3 });
  const placed = await page.waitForLine(/gift progress: points (\d+)/, { from: beforeDrag });
  const score = Number(placed.match[1]);
  await waitForSavedData(page, placed.index);
  // The placed piece settles into its cells.
  let before = '';
  const settled = await waitForPicture(page, 'the placed piece', (view) => {
    const cells = boardCells(view);
    const same = cells === before && cells.includes('#');
    before = cells;
    return same ? null : `cells\n${cells}`;
  });
  savePicture(settled, 'web-game.png');

  await page.reload();
  const reloaded = page.lines.length;
  const resumed = await page.waitForLine(/resumed game matches its save: score (\d+)/, { from: reloaded });
  if (Number(resumed.match[1]) !== score) {
    throw new Error(`the reloaded game has score ${resumed.match[1]}, the played one ${score}`);
  }
  await waitForPicture(page, 'the same board after the reload', (view) => {
    const cells = boardCells(view);
    return cells === before ? null : `cells\n${cells}\nwanted\n${before}`;
  });
  if (hasLine(page, /daily reward: day \d+ is due/, reloaded)) throw new Error('the claimed gift was offered again');
}

async function continueTest(page, server) {
  await page.goto(gameUrl(server, '--mode classic --seed 7 --autoplay-fast --fixed-step --log-level debug'));
  await page.waitForLine(/scene 'GameScene' first drawn at frame/);
  const asked = await page.waitForLine(/no moves left: asking to continue/, { timeoutMs: 12 * 60 * 1000 });
  // The autoplayer answers the question; the game goes on.
  await page.waitForLine(/autoplay: continue: /, { from: asked.index });
  savePicture(await look(page), 'web-continue.png');
}

const tests = { menu: menuTest, drag_resume: dragResumeTest, continue: continueTest };
// Each test's own limit, below CTest's (tests/web/CMakeLists.txt), so that a stuck test still reports
// what it saw and closes its browser.
const deadlines = { menu: 540, drag_resume: 540, continue: 840 };

function withDeadline(work, seconds, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([work, late]).finally(() => clearTimeout(timer));
}

async function main() {
  if (!webDir || !tests[testName]) {
    console.error(`usage: browser_test.mjs WEB_DIR ${Object.keys(tests).join('|')} [PICTURE_DIR]`);
    return 2;
  }
  if (!existsSync(join(webDir, 'index.html'))) {
    console.error(`browser_test: no web build at ${webDir} (scripts/build-web.sh makes it)`);
    return 2;
  }
  // A picture of an earlier failure would mislead.
  if (pictureDir) rmSync(join(pictureDir, `failed-${testName}.png`), { force: true });
  const server = await serveFolder(webDir);
  const browser = await Browser.launch();
  let page;
  try {
    const { sessionId } = await browser.newTab();
    page = new Page(browser.connection, sessionId);
    // The game's remote configuration is optional: without the file the game keeps its compiled values.
    if (!existsSync(join(webDir, 'remote-config.json'))) {
      page.expectedErrors.push(/status of 404 .*\/remote-config\.json\)$/);
    }
    await page.setUp();
    await withDeadline(tests[testName](page, server), deadlines[testName], testName);
    if (page.errors.length) throw new Error(`the page reported errors:\n${page.errors.join('\n')}`);
    console.log(`browser_test ${testName}: ok (${browser.version}, ${page.lines.length} console lines)`);
    return 0;
  } catch (error) {
    console.error(`browser_test ${testName}: FAILED: ${error.stack ?? error}`);
    if (page) {
      console.error('console, last lines:');
      for (const line of page.lines.slice(-60)) console.error(`  [${line.type}] ${line.text}`);
    }
    console.error(`chromium's log ends:\n${browser.stderrTail()}`);
    // What the page showed when the test gave up, when it still answers.
    const last = page && pictureDir ? await look(page).catch(() => null) : null;
    if (last) savePicture(last, `failed-${testName}.png`);
    return 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

process.exitCode = await main();
