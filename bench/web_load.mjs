// Run by bench/web_load: prints the download's gzip size and the first-frame times.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";

const repo = path.resolve(import.meta.dirname, "..");
// puppeteer-core is the web test's own dependency (tests/web/node_modules).
const puppeteer = createRequire(path.join(repo, "tests/web/package.json"))("puppeteer-core");
const site = process.env.TB_WEB_SITE || path.join(repo, "build/web");
const chromium = process.env.TB_CHROMIUM || "/usr/bin/chromium";
const rounds = Number(process.argv[2] || 5);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// What a first visit fetches before its first frame, as a server that gzips would send it.
const STARTUP = ["index.html", "tindlebox-page.js", "tindlebox.js", "tindlebox.wasm", "tindlebox.data"];
let total = 0;
for (const name of STARTUP) {
  const bytes = readFileSync(path.join(site, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`${name.padEnd(18)} ${String(bytes.length).padStart(9)} bytes ${String(packed).padStart(9)} gzipped`);
}
console.log(`download (gzip -9)  ${(total / 1048576).toFixed(2)} MiB (${total} bytes)`);

const server = spawn("python3", [path.join(repo, "tests/web/serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => {
  server.stdout.on("data", (chunk) => {
    const found = /localhost:(\d+)/.exec(String(chunk));
    if (found) resolve(`http://localhost:${found[1]}/`);
  });
});

const firstFrame = (page) =>
  page.waitForFunction(() => window.tindlebox && window.tindlebox.firstFrameMs, { timeout: 90_000 })
    .then(() => page.evaluate(() => window.tindlebox.firstFrameMs));

const first = [], reload = [];
try {
  for (let round = 0; round < rounds; ++round) {
    const profile = mkdtempSync(path.join(tmpdir(), "tindlebox-web-load-"));
    const browser = await puppeteer.launch({
      executablePath: chromium, headless: true, userDataDir: profile,
      args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader"],
    });
    try {
      const page = await browser.newPage();
      await page.setViewport(PHONE);
      await page.goto(url, { waitUntil: "load" });
      first.push(await firstFrame(page));
      // The reload is served by the service worker once it has taken its files.
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.reload({ waitUntil: "load" });
      reload.push(await firstFrame(page));
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.kill();
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const line = (name, xs) =>
  console.log(`${name.padEnd(19)} min ${Math.round(Math.min(...xs))} ms, median ${Math.round(median(xs))} ms (${rounds} rounds)`);
line("first frame, first", first);
line("first frame, reload", reload);
