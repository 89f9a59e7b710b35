// What the browser tests know about the game on a phone of 390 x 844 CSS pixels: where its buttons and
// board are (the layout is the desktop window's at the same size) and the steps a player takes.
import { decodePng } from './png.mjs';

// CSS pixel points of the viewport.
export const at = {
  tutorialSkip: { x: 340, y: 99 },
  dailyClaim: { x: 194, y: 626 },
  dailyClose: { x: 338, y: 228 },
  dailyPanel: { x: 35, y: 431 }, // the calendar's white edge, over the board's left column
  trayMiddle: { x: 194, y: 623 },
  // A dragged piece is drawn above the finger: a finger here drops the tray piece near the board's middle.
  boardDrop: { x: 194, y: 400 },
};

// The square board's 10 x 10 cells, in CSS pixels.
const board = { left: 22, top: 208, cell: 34.6, size: 10 };

// Menu buttons and the colour each shows once the scene has faded in (sampled beside their texts).
export const menuButtons = [
  { name: 'PLAY', x: 130, y: 350, colour: [74, 205, 141] },
  { name: 'SQUARE', x: 180, y: 450, colour: [71, 187, 221] },
  { name: 'HEX', x: 330, y: 450, colour: [234, 103, 129] },
  { name: 'DOUBLE CROSS', x: 180, y: 512, colour: [122, 140, 207] },
  { name: 'RANKS', x: 81, y: 560, colour: [252, 203, 103] },
  { name: 'RATE', x: 232, y: 560, colour: [242, 163, 109] },
];

export function near(actual, expected, tolerance = 40) {
  return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

// A screenshot, decoded, with lookups in CSS pixels.
export async function look(page) {
  const bytes = await page.screenshot();
  const png = decodePng(bytes);
  const scale = png.width / 390;
  return {
    bytes,
    png,
    scale,
    colourAt: (point, size = 6) => png.meanAround(point.x * scale, point.y * scale, size * scale).map(Math.round),
  };
}

// Each board cell as '#' (a piece's colour: a saturated tint) or '.' (the grey of an empty cell), one
// row a line, top row first.
export function boardCells(view) {
  const rows = [];
  for (let row = 0; row < board.size; ++row) {
    let line = '';
    for (let column = 0; column < board.size; ++column) {
      const centre = { x: board.left + board.cell * (column + 0.5), y: board.top + board.cell * (row + 0.5) };
      const [r, g, b] = view.colourAt(centre, 10);
      line += Math.max(r, g, b) - Math.min(r, g, b) > 60 ? '#' : '.';
    }
    rows.push(line);
  }
  return rows.join('\n');
}

// Repeats `act` until `done` holds, checking every `step` frames for `frames` frames; a tap can land
// while a pop-up is still sliding in, so the player taps again. Fails after `attempts` rounds.
export async function repeatUntil(page, what, act, done, { attempts = 10, frames = 60, step = 1 } = {}) {
  for (let attempt = 1; attempt <= attempts; ++attempt) {
    await act();
    for (let frame = 0; frame < frames; frame += step) {
      if (await done()) return attempt;
      await page.frames(step);
    }
  }
  throw new Error(`${what}: still not done after ${attempts} attempts; the last lines:\n` +
    page.lines.slice(-20).map((line) => `  [${line.type}] ${line.text}`).join('\n'));
}

// Waits (frame by frame, up to timeoutMs) until a picture of the page satisfies `check`, which answers
// null when it does or a text saying what it sees.
export async function waitForPicture(page, what, check, { timeoutMs = 120000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let seen = 'no picture taken';
  while (Date.now() < deadline) {
    const view = await look(page);
    seen = check(view);
    if (seen === null) return view;
    await page.frames(5);
  }
  throw new Error(`${what}: the page never showed it within ${timeoutMs / 1000} s; last seen: ${seen}`);
}

export const hasLine = (page, pattern, from) => page.lines.slice(from).some((line) => pattern.test(line.text));

// Waits until what the game wrote since console line `from` is in IndexedDB: a "synced" line after it,
// then a second of frames without another save starting (the page saves right after a frame that wrote),
// and, where the page tells, no save queued or running.
export async function waitForSavedData(page, from, { timeoutMs = 120000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let last = (await page.waitForLine(/^web: data folder synced/, { from, timeoutMs })).index;
  while (Date.now() < deadline) {
    await page.frames(60);
    const later = page.lines.findIndex((line, i) => i > last && /^web: data folder synced/.test(line.text));
    const idle = await page.evaluate('typeof Module.blockhatDataFolderSaved !== "function" || Module.blockhatDataFolderSaved()');
    if (later < 0 && idle) return;
    if (later >= 0) last = later;
  }
  throw new Error(`the data folder was still being saved after ${timeoutMs / 1000} s`);
}

// The daily login gift a first day's game opens: claim it, then close the calendar.
export async function claimDailyGift(page, from) {
  await page.waitForLine(/daily reward: day \d+ is due/, { from });
  await repeatUntil(page, 'claiming the daily gift', () => page.tap(at.dailyClaim),
    () => hasLine(page, /claim_daily_gift/, from));
  const claimed = page.lines.length;
  // The opened gift dims the calendar for a while; its close button works once the calendar is back.
  const brightness = (view, point) => Math.max(...view.colourAt(point));
  await waitForPicture(page, 'the calendar after the gift', (view) => {
    const seen = [brightness(view, at.dailyClose), brightness(view, at.dailyPanel)];
    return seen[0] > 170 && seen[1] > 200 ? null : `close button ${seen[0]}, panel ${seen[1]}`;
  });
  // Once the white cross and the white panel are gone the board shows there; still so a moment later.
  const gone = async () => {
    const view = await look(page);
    return brightness(view, at.dailyClose) < 120 && brightness(view, at.dailyPanel) < 120;
  };
  await repeatUntil(page, 'closing the daily calendar', () => page.tap(at.dailyClose),
    async () => (await gone()) && (await page.frames(20), await gone()), { frames: 30, step: 5 });
  return claimed;
}
