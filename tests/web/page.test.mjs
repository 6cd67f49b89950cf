// The web build end to end, in Debian's chromium without a screen: the page loads and draws the
// board of its state, it draws nothing while the board rests, a touch on a brick plays a move
// (and starts the sound), time stands still while the tab is hidden or out of focus, a reload
// keeps the score and the board, the page starts again offline, a second tab only says that the
// game is open in the first, a browser without storage gets a session-only game with a note, so
// does one whose storage fails later, and nothing reaches the console as an error. Screenshots go
// to $TB_WEB_SHOTS (default
// build/web-test/).
//
// Run by tests/web/run (scripts/test web), which builds the page first.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

import { decodePng } from "./png.mjs";

const repo = path.resolve(import.meta.dirname, "../..");
const site = process.env.TB_WEB_SITE || path.join(repo, "build/web");
const shots = process.env.TB_WEB_SHOTS || path.join(repo, "build/web-test");
const chromium = process.env.TB_CHROMIUM || "/usr/bin/chromium";
// The machine may be busy: loading and settling get time, and polls are cheap.
const LOAD_MS = 90_000;

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

let server, url, browser, profile;
const consoleErrors = [];

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(repo, "tests/web/serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    child.once("error", reject);
    child.stdout.on("data", (chunk) => {
      const found = /localhost:(\d+)/.exec(String(chunk));
      if (found) resolve({ child, url: `http://localhost:${found[1]}/` });
    });
  });
}

// A page that records every console error and uncaught exception it sees.
async function openPage(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => { if (m.type() === "error") consoleErrors.push(`${m.text()} (${page.url()})`); });
  page.on("pageerror", (e) => consoleErrors.push(`uncaught: ${e.message}`));
  return page;
}

async function load(page, address = url) {
  await page.goto(address, { waitUntil: "load", timeout: LOAD_MS });
  await page.waitForFunction(() => window.tindlebox && window.tindlebox.firstFrameMs, { timeout: LOAD_MS });
  return page.evaluate(() => window.tindlebox.firstFrameMs);
}

const dump = async (page) => JSON.parse(await page.evaluate(() => Module.ccall("tb_web_dump", "string", [], [])));

// A cell's centre in page coordinates.
async function cellOnPage(page, x, y) {
  return page.evaluate((cx, cy) => {
    const point = JSON.parse(Module.ccall("tb_web_cell_point", "string", ["number", "number"], [cx, cy]));
    const box = document.getElementById("canvas").getBoundingClientRect();
    return point && { x: box.left + point.x, y: box.top + point.y };
  }, x, y);
}

// Waits until the game is no longer busy and two dumps a moment apart agree.
async function settle(page) {
  let last = "";
  for (const deadline = Date.now() + LOAD_MS; Date.now() < deadline;) {
    const state = await dump(page);
    const text = JSON.stringify({ ...state, frame: 0 });
    if (!state.busy && text === last) return state;
    last = text;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error("the game did not come to rest");
}

const cell = (state, x, y) => state.board[x * state.rows + y];

// A cell with an equal orthogonal neighbour: a tap there merges.
function mergeableCell(state) {
  for (let x = 0; x < state.columns; ++x) {
    for (let y = 0; y < state.rows; ++y) {
      const n = cell(state, x, y);
      const near = [[x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]].filter(([a, b]) => a >= 0 && b >= 0 && a < state.columns && b < state.rows);
      if (n > 0 && near.some(([a, b]) => cell(state, a, b) === n)) return { x, y };
    }
  }
  return null;
}

async function screenshot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return decodePng(Buffer.from(await page.screenshot()));
}

// Every cell is drawn in its number's colour: bricks of one number look alike, bricks of
// different numbers differ. Sampled near a corner of the brick, off the digit.
async function assertBoardShows(page, state, picture) {
  const a = await cellOnPage(page, 0, 0), b = await cellOnPage(page, 1, 0);
  const step = Math.abs(b.x - a.x), ratio = picture.width / page.viewport().width;
  const colourOf = {};
  for (let x = 0; x < state.columns; ++x) {
    for (let y = 0; y < state.rows; ++y) {
      const c = await cellOnPage(page, x, y);
      const rgb = picture.at((c.x - step * 0.32) * ratio, (c.y - step * 0.32) * ratio).join(",");
      const n = cell(state, x, y);
      colourOf[n] ??= rgb;
      assert.equal(rgb, colourOf[n], `cell ${x},${y} (${n}) is drawn like the other ${n}s`);
    }
  }
  const colours = Object.values(colourOf);
  assert.equal(new Set(colours).size, colours.length, `each number has its own colour: ${JSON.stringify(colourOf)}`);
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ child: server, url } = await startServer());
  profile = mkdtempSync(path.join(tmpdir(), "tindlebox-web-test-"));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

describe("the page on a phone", { concurrency: false }, () => {
  let page, played;

  test("loads, and its first frame shows the board of the game's state", async () => {
    page = await openPage(browser.defaultBrowserContext(), PHONE);
    const ms = await load(page);
    console.log(`first frame ${Math.round(ms)} ms after the page's start (first load)`);
    const state = await settle(page);
    assert.equal(state.game, "dad11");
    assert.equal(state.board.length, state.columns * state.rows);
    assert.ok(state.board.every((n) => n > 0), "a new board is full");
    await assertBoardShows(page, state, await screenshot(page, "phone-390x844-en.png"));
  });

  test("at rest it draws no frames", async () => {
    const still = (await settle(page)).frame;
    await new Promise((r) => setTimeout(r, 2500));
    assert.equal((await dump(page)).frame, still);
  });

  test("a touch on a brick plays a move", async () => {
    const before = await settle(page);
    const target = mergeableCell(before);
    assert.ok(target, "the new board has a group to merge");
    const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    assert.equal(await sound(), "none", "no sound before the first touch");
    const at = await cellOnPage(page, target.x, target.y);
    await page.touchscreen.tap(at.x, at.y);
    played = await settle(page);
    assert.equal(await sound(), "running", "the first touch starts the sound");
    assert.ok(played.score > before.score, `the score rose (${before.score} → ${played.score})`);
    assert.notDeepEqual(played.board, before.board);
    assert.equal(cell(played, target.x, target.y) >= cell(before, target.x, target.y) + 1, true, "the tapped brick was raised");
    await assertBoardShows(page, played, await screenshot(page, "phone-390x844-en-after-move.png"));
  });

  test("time stands still while the tab is hidden or the window is out of focus, and goes on after", async () => {
    const timeScale = async () => (await dump(page)).timeScale;
    const other = await openPage(browser.defaultBrowserContext(), PHONE);
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "hidden");
    assert.equal(await timeScale(), 0, "a hidden tab");
    await page.bringToFront();
    await other.close();
    await page.waitForFunction(() => document.visibilityState === "visible");
    assert.equal(await timeScale(), 1, "shown again");
    // The address bar or a window beside it takes the focus, and no focus event follows.
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    assert.equal(await timeScale(), 0, "out of focus");
    await page.keyboard.press("Shift");
    assert.equal(await timeScale(), 1, "a key on the page: the player is back");
  });

  test("a reload keeps the score and the board", async () => {
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.tindlebox && window.tindlebox.firstFrameMs, { timeout: LOAD_MS });
    console.log(`first frame ${Math.round(await page.evaluate(() => window.tindlebox.firstFrameMs))} ms after the page's start (reload)`);
    const again = await settle(page);
    assert.equal(again.score, played.score);
    assert.deepEqual(again.board, played.board);
    assert.equal(again.topScore, played.topScore);
    assert.deepEqual(await page.evaluate(() => window.tindlebox.notes), [], "no note about storage");
  });

  test("the service worker lets it start offline", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => window.tindlebox && window.tindlebox.firstFrameMs, { timeout: LOAD_MS });
      assert.deepEqual((await settle(page)).board, played.board);
    } finally {
      await page.setOfflineMode(false);
    }
  });

  test("the manifest names the game and its icons", async () => {
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(manifest.name, "Tindlebox");
    assert.ok(manifest.icons.some((i) => i.sizes === "512x512"));
    assert.equal(await page.title(), "Tindlebox");
  });

  test("a second tab says the game is open in the first and leaves the saves alone", async () => {
    const second = await openPage(browser.defaultBrowserContext(), PHONE);
    await load(second);
    assert.equal(await second.evaluate(() => window.tindlebox.savesInUse), true);
    const shown = await dump(second);
    assert.ok(shown.texts.saves_in_use, `the card says so: ${JSON.stringify(shown.texts)}`);
    assert.deepEqual(shown.board ?? [], [], "no game is built");
    await screenshot(second, "phone-390x844-en-second-tab.png");
    await second.close();
    assert.deepEqual((await settle(page)).board, played.board, "the first tab plays on");
  });

  test("on a desktop the game sits centred at full height", async () => {
    await page.close();  // the saves are free for the desktop's tab
    const desk = await openPage(browser.defaultBrowserContext(), DESKTOP);
    await load(desk);
    const state = await settle(desk);
    assert.deepEqual(state.board, played.board, "the same saves in the next tab");
    const box = await desk.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    assert.equal(Math.round(box.height), DESKTOP.height);
    assert.equal(Math.round(box.left + box.width / 2), DESKTOP.width / 2);
    await assertBoardShows(desk, state, await screenshot(desk, "desktop-1280x800-en.png"));
    await desk.close();
  });
});

describe("storage that is missing or fails", { concurrency: false }, () => {
  test("plays for the session and says so on the page", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, PHONE);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    await load(page, url + "?lang=Hindi");
    const state = await settle(page);
    assert.equal(state.language, "Hindi");
    const note = await page.$eval("#note", (n) => ({ hidden: n.hidden, text: n.textContent }));
    assert.equal(note.hidden, false);
    assert.match(note.text, /only until this page is closed/);
    await screenshot(page, "phone-390x844-hi-session-only.png");
    const target = mergeableCell(state);
    const at = await cellOnPage(page, target.x, target.y);
    await page.touchscreen.tap(at.x, at.y);
    assert.ok((await settle(page)).score > 0, "the game still plays");
    await context.close();
  });

  test("a write-back that fails (a full quota) is said on the page, and play goes on", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, PHONE);
    await load(page);
    const state = await settle(page);
    assert.equal(await page.$eval("#note", (n) => n.hidden), true);
    // emscripten's IndexedDB file system is a global of its page script.
    await page.evaluate(() => {
      IDBFS.reconcile = (src, dst, done) => done(new DOMException("The quota has been exceeded.", "QuotaExceededError"));
    });
    const target = mergeableCell(state);
    const at = await cellOnPage(page, target.x, target.y);
    await page.touchscreen.tap(at.x, at.y);
    assert.ok((await settle(page)).score > 0, "the game still plays");
    const note = await page.$eval("#note", (n) => ({ hidden: n.hidden, text: n.textContent }));
    assert.equal(note.hidden, false);
    assert.match(note.text, /could not be saved in this browser \(The quota has been exceeded\.\)/);
    await context.close();
  });
});

describe("the console", () => {
  test("showed no error", () => {
    assert.deepEqual(consoleErrors, []);
  });
});
