// The exported guide in Debian's Firefox and in a WebKit browser (WebKitGTK's MiniBrowser),
// each driven through its own W3C WebDriver: Firefox's built-in WebDriver BiDi, WebKit's
// WebKitWebDriver. The browsers' own pointer and keys: the circles at rest and lit equal
// the desktop's looks, hover opens and leaving closes, a click pins, the power jumper and
// its radio buttons follow each other, Escape closes the help, and Firefox speaks German
// from its languages. Run by tests/web/run-web-tests.sh BUILD_DIR, with a display for WebKit.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";

const build = process.env.SETUP_BUILD_DIR;
const out = process.env.WEB_OUT_DIR || path.join(build, "web-guide");
const shots = process.env.WEB_SHOTS_DIR || out;
mkdirSync(out, { recursive: true });
const page = path.join(out, "shipped-other-browsers.html");
execFileSync(path.join(build, "template/board-check"), ["--export-html", page], { stdio: "inherit" });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const running = [];
after(() => { for (const p of running) p.kill("SIGKILL"); });

// A function run in the page with one argument, its result back as JSON.
const wrapped = (fn) => `async (a) => JSON.stringify(await (${fn})(JSON.parse(a)))`;
const pointer = (moves) => [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: moves }];

// Firefox through WebDriver BiDi over its own WebSocket.
async function firefox(languages) {
  const profile = mkdtempSync(path.join(tmpdir(), "guide-firefox-"));
  writeFileSync(path.join(profile, "user.js"), [
    `user_pref("intl.accept_languages", "${languages}");`,
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("app.update.disabledForTesting", true);',
    'user_pref("remote.prefs.recommended", true);',
  ].join("\n") + "\n");
  const browser = spawn("firefox-esr", ["--headless", "--no-remote", "--profile", profile, "--remote-debugging-port", "0", "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  running.push(browser);
  const address = await new Promise((resolve, reject) => {
    let seen = "";
    browser.stderr.on("data", (d) => { seen += d; const m = seen.match(/WebDriver BiDi listening on (ws:\/\/\S+)/); if (m) resolve(m[1]); });
    browser.on("exit", () => reject(new Error("firefox ended: " + seen)));
  });
  const socket = new WebSocket(address + "/session");
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let next = 0;
  const waiting = new Map();
  socket.onmessage = (m) => {
    const r = JSON.parse(m.data);
    if (r.id === undefined || !waiting.has(r.id)) return;
    const { resolve, reject } = waiting.get(r.id);
    waiting.delete(r.id);
    if (r.type === "error") reject(new Error(`${r.error}: ${r.message}`)); else resolve(r.result);
  };
  const send = (method, params) => new Promise((resolve, reject) => { const id = ++next; waiting.set(id, { resolve, reject }); socket.send(JSON.stringify({ id, method, params })); });
  await send("session.new", { capabilities: {} });
  const context = (await send("browsingContext.getTree", {})).contexts[0].context;
  await send("browsingContext.setViewport", { context, viewport: { width: 1280, height: 960 } });
  return {
    name: "firefox",
    goto: (url) => send("browsingContext.navigate", { context, url, wait: "complete" }),
    run: async (fn, arg = null) => {
      const r = await send("script.callFunction", { functionDeclaration: wrapped(fn), arguments: [{ type: "string", value: JSON.stringify(arg) }], target: { context }, awaitPromise: true });
      if (r.type === "exception") throw new Error(r.exceptionDetails.text);
      return JSON.parse(r.result.value);
    },
    act: (actions) => send("input.performActions", { context, actions }),
    screenshot: async () => (await send("browsingContext.captureScreenshot", { context })).data,
    close: async () => {
      socket.close();
      browser.kill();
      await new Promise((r) => (browser.exitCode !== null ? r() : browser.on("exit", r)));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, classic WebDriver over HTTP.
async function webkit() {
  // A port no one listens on: the system's pick for a socket opened and closed here.
  const port = await new Promise((resolve) => { const s = createServer().listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); }); });
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  running.push(driver);
  const base = `http://127.0.0.1:${port}`;
  for (let n = 0; n < 100; n++) { try { if ((await (await fetch(base + "/status")).json()).value.ready) break; } catch { /* not up yet */ } await sleep(100); }
  const call = async (method, where, body) => {
    const r = await (await fetch(base + where, { method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body) })).json();
    if (r.value && r.value.error) throw new Error(`${r.value.error}: ${r.value.message}`);
    return r.value;
  };
  const minibrowser = execFileSync("sh", ["-c", "ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser | head -n 1"]).toString().trim();
  const session = (await call("POST", "/session", { capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: minibrowser, args: ["--automation"] } } } })).sessionId;
  const s = `/session/${session}`;
  await call("POST", s + "/window/rect", { width: 1280, height: 1000 });
  return {
    name: "webkit",
    goto: (url) => call("POST", s + "/url", { url }),
    run: async (fn, arg = null) => {
      const r = JSON.parse(await call("POST", s + "/execute/async", {
        script: `const done = arguments[1]; (${wrapped(fn)})(arguments[0]).then(done, (e) => done(JSON.stringify({ thrown: String(e) })));`, args: [JSON.stringify(arg)],
      }));
      if (r && typeof r === "object" && "thrown" in r) throw new Error(r.thrown);
      return r;
    },
    act: (actions) => call("POST", s + "/actions", { actions }),
    screenshot: () => call("GET", s + "/screenshot"),
    close: async () => { await call("DELETE", s).catch(() => {}); driver.kill(); },
  };
}

// Asks again until the answer is true.
async function until(b, what, ask) {
  for (let n = 0; n < 100; n++) { if (await ask()) return; await sleep(50); }
  assert.fail(`${b.name}: ${what}`);
}

// The pixels of each named circle in a screenshot against its look's picture, compared in
// the page.
const differing = (b, shot, ids, look) => b.run(async ({ shot, ids, look }) => {
  const data = JSON.parse(document.getElementById("guide-data").textContent);
  const load = async (src) => { const i = new Image(); i.src = src; await i.decode(); return i; };
  const pixels = (img, x, y, w, h) => { const c = document.createElement("canvas"); c.width = w; c.height = h; const g = c.getContext("2d"); g.drawImage(img, x, y, w, h, 0, 0, w, h); return g.getImageData(0, 0, w, h).data; };
  const screen = await load("data:image/png;base64," + shot);
  const result = {};
  for (const id of ids) {
    const c = data.circles.find((x) => x.id === id);
    const r = document.querySelector(`.circle[data-id="${id}"]`).getBoundingClientRect();
    const a = pixels(screen, Math.round(r.left), Math.round(r.top), c.w, c.h);
    const b2 = pixels(await load(c.looks[look]), 0, 0, c.w, c.h);
    let differ = 0;
    for (let i = 0; i < a.length; i += 4) if (a[i] !== b2[i] || a[i + 1] !== b2[i + 1] || a[i + 2] !== b2[i + 2]) differ++;
    result[id] = differ;
  }
  return result;
}, { shot, ids, look });

const centre = (b, selector) => b.run((sel) => { const r = document.querySelector(sel).getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) }; }, selector);
const move = (b, p) => b.act(pointer([{ type: "pointerMove", x: p.x, y: p.y, duration: 0 }]));
const click = (b, p) => b.act(pointer([{ type: "pointerMove", x: p.x, y: p.y, duration: 0 }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]));
const shown = (b, caption) => b.run((caption) => [...document.querySelectorAll(".popup")].some((p) => !p.hidden && p.querySelector(".caption > span").textContent === caption), caption);

async function walk(b, lang) {
  await b.goto("file://" + page);
  await until(b, "the help opens by itself", () => b.run(() => !document.getElementById("help").hidden));
  const data = await b.run(() => { const d = JSON.parse(document.getElementById("guide-data").textContent); return { circles: d.circles.map((c) => c.id), texts: d.texts }; });
  const t = (key) => (data.texts[lang] && data.texts[lang][key]) || data.texts.en[key];
  assert.equal(await b.run(() => document.getElementById("title").textContent), t("title"));
  assert.equal(await b.run(() => document.querySelectorAll(".circle").length), data.circles.length);
  await b.act([{ type: "key", id: "keys", actions: [{ type: "keyDown", value: "\uE00C" }, { type: "keyUp", value: "\uE00C" }] }]);
  await until(b, "Escape closes the help", () => b.run(() => document.getElementById("help").hidden));

  await move(b, { x: 2, y: 300 });
  const resting = await differing(b, await b.screenshot(), data.circles, 0);
  assert.deepEqual(Object.values(resting).filter((n) => n !== 0), [], `${b.name}: circles at rest: ${JSON.stringify(resting)}`);

  const caption = t("PowerHighlight.caption");
  await move(b, await centre(b, '.circle[data-id="PowerHighlight"]'));
  await until(b, "hovering the power circle opens its popup", () => shown(b, caption));
  const lit = await differing(b, await b.screenshot(), ["PowerHighlight"], 1);
  assert.equal(lit.PowerHighlight, 0, `${b.name}: the lit circle`);
  writeFileSync(path.join(shots, `shipped-${b.name}-${lang}.png`), Buffer.from(await b.screenshot(), "base64"));
  await move(b, { x: 2, y: 300 });
  await until(b, "leaving closes the popup", async () => !(await shown(b, caption)));

  await click(b, await centre(b, '.circle[data-id="PowerHighlight"]'));
  await move(b, { x: 2, y: 300 });
  assert.ok(await shown(b, caption), `${b.name}: a click pins the popup`);
  const checks = () => b.run(() => ["BusPowerRadio", "ExtPowerRadio"].map((id) => document.querySelector(`input[data-id="${id}"]`).checked));
  const said = () => b.run(() => document.querySelector('svg[data-id="BusPowerJumper"]').getAttribute("aria-description"));
  const words = t("BusPowerJumper.states").split("\n");
  assert.deepEqual(await checks(), [true, false]);
  await click(b, await centre(b, 'svg[data-id="BusPowerJumper"]'));
  assert.deepEqual(await checks(), [false, true], `${b.name}: the jumper moves its radio buttons`);
  assert.equal(await said(), words[1]);
  await click(b, await centre(b, 'input[data-id="BusPowerRadio"]'));
  assert.equal(await said(), words[2], `${b.name}: a radio button moves the jumper`);
  assert.equal(await b.run(() => document.querySelector('.popup:not([hidden]) [data-button="next"]').textContent), t("popup.next"));
}

test("Firefox, in German from its languages: looks, hover, leave, pin and the jumper both ways", async () => {
  const b = await firefox("de-AT, de");
  try { await walk(b, "de"); } finally { await b.close(); }
});

test("WebKit: looks, hover, leave, pin and the jumper both ways", { skip: !process.env.DISPLAY && "WebKitGTK needs a display" }, async () => {
  const b = await webkit();
  try { await walk(b, "en"); } finally { await b.close(); }
});
