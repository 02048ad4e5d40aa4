// A benchmark, not a test: from navigation to the first complete paint of the exported
// shipped board, against a page that shows the bare photograph (the same JPEG as a data: URI
// in an <img>, nothing else), in the same chromium and run. Loads alternate between the two,
// each in a fresh browser context, and the figures are the medians of RUNS loads each.
//
// "First complete paint": the page's photograph and every circle's image have decoded
// (img.decode()), then two animation frames have passed, so the frame that shows them has been
// painted. The mark is set by a script added to each new document from outside the page, so
// the exported page runs exactly as shipped; the bare page gets the same script. The time is
// performance.now() at the mark, which counts from the navigation's start.
//
// Prints one line in the benchmarks' FIGURE format (bench/FigureTable.h). Run by
// tests/web/run-web-bench.sh BUILD_DIR.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";

const build = process.env.SETUP_BUILD_DIR;
const runs = Number(process.env.BENCH_RUNS || 15);
const goal = 1.3;
const out = process.env.WEB_OUT_DIR || path.join(build, "web-bench");
mkdirSync(out, { recursive: true });

const guide = path.join(out, "shipped.html");
execFileSync(path.join(build, "template/board-check"), ["--export-html", guide], { stdio: "inherit" });
const html = readFileSync(guide, "utf8");
const data = JSON.parse(html.match(/<script type="application\/json" id="guide-data">(.*?)<\/script>/s)[1].replace(/<\\\//g, "</"));
const photo = data.board.photo && data.board.photo.src;
if (!photo || !photo.startsWith("data:image/jpeg")) throw new Error("the shipped board's page has no JPEG photograph");
const bare = path.join(out, "bare-photograph.html");
writeFileSync(bare, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>photograph</title></head><body><img src="${photo}" alt=""></body></html>\n`);

// Added to every new document before its own scripts. Waits for the document's scripts to
// have run (DOMContentLoaded: the guide's script is inline at the end of its body and makes
// every image then), then for every image to decode, then two frames.
const mark = () => {
  window.__firstPaint = new Promise((resolve) => {
    document.addEventListener("DOMContentLoaded", async () => {
      await Promise.all([...document.images].map((img) => img.decode().catch(() => {})));
      requestAnimationFrame(() => requestAnimationFrame(() => resolve({ ms: performance.now(), images: document.images.length })));
    });
  });
};

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
async function load(file) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1, locale: "en-US" });
  await context.addInitScript(mark);
  const page = await context.newPage();
  await page.goto("file://" + file, { waitUntil: "commit" });
  const r = await page.evaluate(() => window.__firstPaint);
  await context.close();
  return r;
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
// One of each first, not counted: the browser's own first-load costs.
await load(bare);
await load(guide);
const times = { guide: [], bare: [] };
let images = 0;
for (let i = 0; i < runs; i++) {
  // Alternate which goes first, so that neither always follows the other.
  const order = i % 2 ? ["guide", "bare"] : ["bare", "guide"];
  for (const which of order) {
    const r = await load(which === "guide" ? guide : bare);
    times[which].push(r.ms);
    if (which === "guide") images = r.images;
  }
}
await browser.close();

const value = median(times.guide), baseline = median(times.bare), ratio = value / baseline;
const g = (x) => Number(x.toPrecision(4)) + " ms";
console.log(`shipped board's page: ${images} images (photograph and circles), ${(html.length / 1024).toFixed(0)} kB; ${runs} loads each, medians`);
console.log(`  page:  ${times.guide.map((x) => x.toFixed(1)).join(" ")}`);
console.log(`  bare:  ${times.bare.map((x) => x.toFixed(1)).join(" ")}`);
console.log(`FIGURE | ${"web guide: navigation to first full paint".padEnd(44)} | ${g(value).padStart(14)} | ${g(baseline).padStart(14)} | ${(ratio.toFixed(2) + "x").padStart(8)} | ${("<= " + goal.toFixed(2) + "x").padStart(12)} | ${ratio <= goal ? "PASS" : "MISS"}`);
