// The exported guide in Debian's chromium: the circles' pixels against the looks the
// exporter made with the desktop's code, hover, leave, pin, menu checks, the tour's wrap,
// the parts and their controls both ways, German from the browser's language, axe, and no
// request leaving the page. Run by tests/web/run-web-tests.sh BUILD_DIR.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { createRequire } from "node:module";
import path from "node:path";
import { chromium } from "playwright-core";

const require = createRequire(import.meta.url);
const build = process.env.SETUP_BUILD_DIR;
const out = process.env.WEB_OUT_DIR || path.join(build, "web-guide");
const shots = process.env.WEB_SHOTS_DIR || out;
mkdirSync(out, { recursive: true });
mkdirSync(shots, { recursive: true });

const boards = {
  shipped: { checker: path.join(build, "template/board-check"), file: path.join(out, "shipped.html") },
  acquisition: {
    checker: path.join(build, "examples/acquisition-board/acquisition-board-check"),
    file: path.join(out, "acquisition.html"),
  },
  calibration: {
    checker: path.join(build, "examples/calibration-board/calibration-board-check"),
    file: path.join(out, "calibration.html"),
  },
};
const calibration = boards.calibration;
for (const b of Object.values(boards)) execFileSync(b.checker, ["--export-html", b.file], { stdio: "inherit" });
const dataOf = (file) => JSON.parse(readFileSync(file, "utf8").match(/<script type="application\/json" id="guide-data">(.*?)<\/script>/s)[1].replace(/<\\\//g, "</"));

let browser;
before(async () => { browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] }); });
after(async () => { await browser.close(); });

// A page of its own context, every request counted that is not of the page's own file or a
// data: URI.
async function open(board, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, deviceScaleFactor: 1, locale: "en-US", ...options });
  const page = await context.newPage();
  const outside = [];
  page.on("request", (r) => { if (!/^(data|file):/.test(r.url())) outside.push(r.url()); });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto("file://" + board.file);
  await page.locator("#help").waitFor({ state: "visible" });
  return { context, page, outside, errors, data: dataOf(board.file) };
}

// The pixels of the circle on the screen against its look's picture, compared in the page.
// The screen is taken whole and cut at the circle's device pixels (a clip would be rounded
// to whole pixels of the page, half a device pixel off at ratio 2).
async function differingPixels(page, id, look, set = "looks") {
  const shot = await page.screenshot();
  return page.evaluate(async ({ shot, id, look, set }) => {
    const data = JSON.parse(document.getElementById("guide-data").textContent);
    const c = data.circles.find((x) => x.id === id);
    const r = document.querySelector(`.circle[data-id="${id}"]`).getBoundingClientRect();
    const load = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return img;
    };
    const pixels = (img, x, y, w, h) => {
      const canvas = document.createElement("canvas");
      canvas.width = w;
      canvas.height = h;
      const g = canvas.getContext("2d");
      g.drawImage(img, x, y, w, h, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const wanted = await load(c[set][look]);
    const w = wanted.naturalWidth, h = wanted.naturalHeight, dpr = window.devicePixelRatio;
    if (Math.round(r.width * dpr) !== w || Math.round(r.height * dpr) !== h) return { size: [r.width * dpr, r.height * dpr, w, h], differ: -1 };
    const a = pixels(await load("data:image/png;base64," + shot), Math.round(r.left * dpr), Math.round(r.top * dpr), w, h);
    const b = pixels(wanted, 0, 0, w, h);
    let differ = 0;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) differ++;
    return { differ, total: w * h };
  }, { shot: shot.toString("base64"), id, look, set });
}

// A popup by its accessible name, which its caption bar gives.
const visiblePopup = (page, caption) => page.getByRole("dialog", { name: caption, exact: true });

// Where the desktop asks for a popup, relative to the board's place, kept on a screen of the
// page's size.
const keptPlace = (boardBox, wanted) => [
  Math.min(Math.max(0, Math.round(boardBox.x) + wanted.x), 1280 - wanted.w),
  Math.min(Math.max(0, Math.round(boardBox.y) + wanted.y), 960 - wanted.h), wanted.w, wanted.h];
const plainTitle = (t) => t.replace(/&(.)/g, "$1");

for (const [name, board] of Object.entries(boards)) {
  test(`${name}: circles equal the desktop's looks; each popup's caption, text and place; hover, leave, hold, pin, menus, tour and keys`, async () => {
    const { context, page, outside, errors, data } = await open(board);
    const en = data.texts.en;
    await page.keyboard.press("Escape");
    await page.mouse.move(2, 300);
    for (const c of data.circles) {
      const r = await differingPixels(page, c.id, 0);
      assert.equal(r.differ, 0, `${c.id} resting: ${JSON.stringify(r)}`);
    }
    console.log(`${name}: ${data.circles.length} circles at rest equal their looks, pixel for pixel`);

    // Hovering each circle opens its popup, the active one: its caption bar shows the
    // circle's title, its text is its panel's lines, it stands where the desktop puts it, and
    // the circle and every circle that shares its popup show the active look. Leaving closes it.
    let actives = 0;
    const boardBox = await page.locator("#board").boundingBox();
    for (const c of data.circles.filter((x) => x.popup)) {
      const box = await page.locator(`.circle[data-id="${c.id}"]`).boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      const popup = visiblePopup(page, en[c.id + ".caption"]);
      await popup.waitFor({ state: "visible" });
      const wanted = data.popups[c.popup];
      assert.equal(await popup.locator(".caption > span").textContent(), plainTitle(en[c.id + ".title"]), c.id);
      assert.equal(await popup.locator(".memo").inputValue(), wanted.panel ? en[wanted.panel.id + ".lines"] : "", c.id);
      const popupBox = await popup.boundingBox();
      assert.deepEqual([popupBox.x, popupBox.y, popupBox.width, popupBox.height], keptPlace(boardBox, wanted), c.id);
      for (const lit of data.circles.filter((x) => x.popup === c.popup)) {
        const r = await differingPixels(page, lit.id, 1);
        assert.equal(r.differ, 0, `${lit.id} active with ${c.id}: ${JSON.stringify(r)}`);
        actives++;
      }
      await page.mouse.move(2, 300);
      await popup.waitFor({ state: "hidden" });
    }
    assert.ok(actives > 0, "some circle has a popup");
    console.log(`${name}: ${actives} active looks, each circle's popup opened where the desktop opens it, equal their looks, pixel for pixel`);

    // Held: the pointer goes from the circle straight into its popup (one move, as a quick
    // hand does), which stays; leaving it closes it.
    const withPopups = [...new Map(data.circles.filter((c) => c.popup).map((c) => [c.popup, c])).values()];
    const first = withPopups[0];
    const caption = en[first.id + ".caption"];
    const firstBox = await page.locator(`.circle[data-id="${first.id}"]`).boundingBox();
    await page.mouse.move(firstBox.x + firstBox.width / 2, firstBox.y + firstBox.height / 2);
    const bar = await visiblePopup(page, caption).locator(".caption > span").boundingBox();
    await page.mouse.move(bar.x + 2, bar.y + bar.height / 2);
    assert.ok(await visiblePopup(page, caption).isVisible(), "the pointer went into the popup: it stays");
    await page.mouse.move(2, 300);
    await visiblePopup(page, caption).waitFor({ state: "hidden" });

    // A click pins; pinned popups of two circles are open at once, and the kind menus check
    // both.
    const second = withPopups[1];
    const pinned = second ? [first, second] : [first];
    for (const c of pinned) await page.locator(`.circle[data-id="${c.id}"]`).click();
    await page.mouse.move(2, 300);
    for (const c of pinned) {
      assert.ok(await visiblePopup(page, en[c.id + ".caption"]).isVisible(), `${c.id}: a click pins its popup`);
      assert.equal(await page.locator(`.circle[data-id="${c.id}"]`).getAttribute("aria-pressed"), "true");
      const menu = data.menus.find((m) => m.items.some((i) => i.circles.includes(c.id)));
      await page.locator("#menubar > .menu > button", { hasText: en["menu.kind" + menu.kind].replace(/&/g, "") }).click();
      // Heard by its title alone: the check mark is the state, not a part of the name.
      const item = page.getByRole("menuitemcheckbox", { name: plainTitle(en[menu.items.find((i) => i.circles.includes(c.id)).title + ".title"]), exact: true });
      assert.equal(await item.getAttribute("aria-checked"), "true", `the menu checks ${c.id}'s pinned popup`);
      if (c === pinned[pinned.length - 1]) await page.screenshot({ path: path.join(shots, `${name}-desktop-pinned-menu.png`) });
      await page.keyboard.press("Escape");
    }
    for (const c of pinned.slice(1)) await visiblePopup(page, en[c.id + ".caption"]).locator('[data-button="done"]').click();

    // Next walks the kind menu from the circle to its end and wraps to the first; Previous
    // walks back round the other way.
    const menu = data.menus.find((m) => m.items.some((i) => i.circles.includes(first.id)));
    const items = menu.items;
    const start = items.findIndex((i) => i.circles.includes(first.id));
    for (const [button, direction] of [["next", 1], ["previous", -1]]) {
      let at = start;
      for (let n = 0; n < items.length; n++) {
        await page.locator(`.popup:visible [data-button="${button}"]`).click();
        at = (at + direction + items.length) % items.length;
        await visiblePopup(page, en[items[at].title + ".caption"]).waitFor({ state: "visible" });
        assert.equal(await page.locator(".popup:visible").count(), 1, `${button} leaves one popup open`);
      }
      assert.equal(at, start, `${button}: the tour came round`);
    }
    await page.locator(`.popup:visible [data-button="done"]`).click();
    assert.equal(await page.locator(".popup:visible").count(), 0, "Done closes the popup");

    // Keys: Tab comes to the circles, which a screen reader hears by the desktop's names;
    // Enter pins the focused circle's popup and Escape closes it.
    for (const c of data.circles) {
      const named = page.getByRole("button", { name: en[c.id + ".name"], exact: true }).and(page.locator(`.circle[data-id="${c.id}"]`));
      assert.equal(await named.count(), 1, `${c.id} is heard as "${en[c.id + ".name"]}"`);
    }
    await page.locator("body").click({ position: { x: 2, y: 300 } });
    let focused = null;
    for (let n = 0; n < 40 && !focused; n++) {
      await page.keyboard.press("Tab");
      focused = await page.evaluate(() => (document.activeElement.classList.contains("circle") ? document.activeElement.dataset.id : null));
    }
    assert.ok(focused, "Tab comes to a circle");
    const keyed = data.circles.find((c) => c.id === focused);
    if (keyed.popup) {
      await page.keyboard.press("Enter");
      const popup = visiblePopup(page, en[keyed.id + ".caption"]);
      await popup.waitFor({ state: "visible" });
      await page.keyboard.press("Escape");
      await popup.waitFor({ state: "hidden" });
    }

    // axe, run in the page with a popup pinned.
    await page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
    await page.locator(`.circle[data-id="${first.id}"]`).click();
    const axe = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    console.log(`${name}: axe: ${axe.violations.length} violations (${axe.violations.map((v) => v.id + ":" + v.impact).join(", ") || "none"})`);
    assert.deepEqual(axe.violations.map((v) => v.id), [], JSON.stringify(axe.violations.map((v) => [v.id, v.nodes.map((n) => n.target)])));
    assert.deepEqual(outside, [], "no request leaves the page");
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("shipped: the help opens by itself and Start begins the tour at the First circle; a phone gets a sheet", async () => {
  const { context, page, data } = await open(boards.shipped);
  await page.screenshot({ path: path.join(shots, "shipped-desktop-help.png") });
  await page.locator("#help button", { hasText: data.texts.en["help.start"].replace(/&/g, "") }).click();
  await visiblePopup(page, data.texts.en[data.board.first + ".caption"]).waitFor({ state: "visible" });
  await context.close();

  // A phone: each popup a sheet inside the screen, below the header, beside its circle, with
  // its caption, panel, text and buttons seen where they are (elementFromPoint).
  const phone = await open(boards.shipped, { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true });
  await phone.page.keyboard.press("Escape");
  let first = true;
  for (const c of data.circles.filter((x) => x.popup)) {
    const circle = phone.page.locator(`.circle[data-id="${c.id}"]`);
    await circle.tap();
    const sheet = visiblePopup(phone.page, data.texts.en[c.id + ".caption"]);
    await sheet.waitFor({ state: "visible" });
    const seen = await sheet.evaluate((e, id) => {
      const r = e.getBoundingClientRect(), cr = document.querySelector(`.circle[data-id="${id}"]`).getBoundingClientRect();
      const header = document.getElementById("top").getBoundingClientRect();
      const hidden = [];
      const parts = [e.querySelector(".caption > span"), e.querySelector(".memo"), ...e.querySelectorAll(".btn, .panel > .ctl:not([hidden]), .panel > svg")];
      for (const part of parts) {
        const b = part.getBoundingClientRect();
        const hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
        if (!hit || !(part === hit || part.contains(hit) || hit.contains(part))) hidden.push((part.dataset.id || part.className || part.tagName) + "@" + Math.round(b.left) + "," + Math.round(b.top));
      }
      const panel = e.querySelector(".panel");
      return {
        sheet: e.classList.contains("sheet"), r: [r.left, r.top, r.right, r.bottom], circle: [cr.left, cr.top, cr.right, cr.bottom],
        headerBottom: header.bottom, hidden, panelWidth: panel ? panel.getBoundingClientRect().width : 0, memoFont: parseFloat(getComputedStyle(e.querySelector(".memo")).fontSize) * (e.querySelector(".sizer").getBoundingClientRect().width / e.querySelector(".client").offsetWidth),
      };
    }, c.id);
    const why = `${c.id}: ${JSON.stringify(seen)}`;
    assert.ok(seen.sheet, why);
    const [l, t, rr, b] = seen.r;
    assert.ok(l >= 0 && rr <= 375 && b <= 667, "inside the screen: " + why);
    assert.ok(t >= seen.headerBottom, "below the header: " + why);
    assert.ok(b <= seen.circle[1] || t >= seen.circle[3], "off its circle: " + why);
    assert.deepEqual(seen.hidden, [], "all of it seen: " + why);
    assert.ok(seen.panelWidth <= 375 && seen.memoFont >= 7, "readable at the screen's width: " + why);
    if (first) await phone.page.screenshot({ path: path.join(shots, "shipped-phone-sheet.png") });
    first = false;
    await circle.tap();
    await sheet.waitFor({ state: "hidden" });
  }
  await phone.context.close();
});

test("acquisition board in German: texts from the catalogues, the DIP switch and the jumper follow their controls and back", async () => {
  const { context, page, data, outside } = await open(boards.acquisition, { locale: "de-AT" });
  const de = data.texts.de;
  assert.notEqual(de["popup.next"], data.texts.en["popup.next"], "the catalogue translates Next");
  assert.equal(await page.locator("#help h2").textContent(), de["help.heading"]);
  await page.screenshot({ path: path.join(shots, "acquisition-german-help.png") });
  await page.keyboard.press("Escape");
  await page.locator('.circle[data-id="AddressHighlight"]').click();
  const popup = visiblePopup(page, de["AddressHighlight.caption"]);
  await popup.waitFor({ state: "visible" });
  assert.equal(await popup.locator('[data-button="next"]').textContent(), de["popup.next"]);

  const dip = popup.locator('svg[data-id="AddressSwitch"]');
  const box1 = popup.locator('input[data-id="Address1Box"]');
  assert.equal(await dip.getAttribute("aria-label"), de["AddressSwitch.name"], "the switch is heard by the desktop's name");
  const label = await dip.getAttribute("aria-description");
  const was = await box1.isChecked();
  const b = await dip.boundingBox();
  const switches = data.popups[data.circles.find((c) => c.id === "AddressHighlight").popup].panel.controls.find((c) => c.id === "AddressSwitch").props.Switches;
  await page.mouse.click(b.x + b.width / switches / 2, b.y + b.height / 3);
  assert.equal(await box1.isChecked(), !was, "a lever click changes its check box");
  assert.notEqual(await dip.getAttribute("aria-description"), label, "and the readout");
  assert.match(await dip.getAttribute("aria-description"), new RegExp(`^${de["AddressSwitch"]} 0x[0-9A-F]+, ${de["AddressSwitch.name"]} 1, (ein|aus)$`), "in the desktop's German words");
  const edit = popup.locator('input[data-id="AddressEdit"]');
  const number = await edit.inputValue();
  await popup.locator('input[data-id="Address2Box"]').click();
  assert.notEqual(await edit.inputValue(), number, "a check box moves its lever and the readout");
  // A number no setting of the levers makes is refused in the desktop's words, and the
  // levers stay.
  const levers = await dip.getAttribute("aria-description");
  await edit.fill("0x301");
  await edit.press("Enter");
  assert.match(await dip.getAttribute("aria-description"), /^0x301: keine Stellung der Schalter ergibt diesen Wert, /);
  assert.equal(await edit.inputValue(), "0x301", "the refused number stays for the user to mend");
  // More digits than a number the switch reads is no number, as the desktop says.
  await edit.fill("99999999999999");
  await edit.press("Enter");
  assert.match(await dip.getAttribute("aria-description"), new RegExp("^" + de["dip.notNumber"].replace("%1", "99999999999999") + ", "));
  assert.equal(await box1.isChecked(), !was, "the levers stay as they were");
  await edit.fill(number);
  await edit.press("Enter");
  assert.notEqual(await dip.getAttribute("aria-description"), levers, "a number the levers make moves them");
  await page.screenshot({ path: path.join(shots, "acquisition-german-dip.png") });

  await page.locator('.popup:visible [data-button="done"]').click();
  await page.locator('.circle[data-id="RangeHighlight"]').click();
  const range = visiblePopup(page, de["RangeHighlight.caption"]);
  const r5 = range.locator('input[data-id="Range5Radio"]');
  const before = await r5.isChecked();
  await range.locator('svg[data-id="RangeJumper"]').click();
  assert.equal(await r5.isChecked(), !before, "the jumper moves its radio button");
  await range.locator('input[data-id="Range10Radio"]').check();
  assert.equal(await range.locator('svg[data-id="RangeJumper"]').getAttribute("aria-description"), de["RangeJumper.states"].split("\n")[1], "the radio button moves the jumper");

  // The two-pin jumper and the rotary switch, both ways.
  for (const [circle, part, controls] of [["InterruptHighlight", "InterruptJumper", ["InterruptOffRadio", "InterruptOnRadio"]],
    ["GainHighlight", "GainSwitch", ["Gain1Radio", "Gain2Radio", "Gain5Radio"]]]) {
    await page.locator('.popup:visible [data-button="done"]').click();
    await page.locator(`.circle[data-id="${circle}"]`).click();
    const popup = visiblePopup(page, de[circle + ".caption"]);
    const drawn = popup.locator(`svg[data-id="${part}"]`);
    const states = de[part + ".states"].split("\n");
    const stateNow = async () => states.indexOf(await drawn.getAttribute("aria-description"));
    const radios = controls.map((id) => popup.locator(`input[data-id="${id}"]`));
    const from = await stateNow();
    assert.ok(from >= 0 && (await radios[from].isChecked()), `${part} starts in a state its radio button shows`);
    await drawn.click();
    const to = await stateNow();
    assert.equal(to, (from + 1) % states.length, `${part}: a click steps it`);
    assert.ok(await radios[to].isChecked(), `${part}: the click checks the next radio button`);
    const back = to === 0 ? 1 : 0;
    await radios[back].check();
    assert.equal(await stateNow(), back, `${part}: a radio button moves it`);
  }
  assert.deepEqual(outside, []);
  await context.close();
});

// The shipped board links its jumper and radio buttons through its own handlers; the
// exporter found the links by trying them, and the page follows them both ways.
test("shipped: the power jumper and its radio buttons follow each other as the board's handlers make them", async () => {
  const { context, page, data } = await open(boards.shipped);
  await page.keyboard.press("Escape");
  await page.locator('.circle[data-id="PowerHighlight"]').click();
  const popup = visiblePopup(page, data.texts.en["PowerHighlight.caption"]);
  const jumper = popup.locator('svg[data-id="BusPowerJumper"]');
  const bus = popup.locator('input[data-id="BusPowerRadio"]'), ext = popup.locator('input[data-id="ExtPowerRadio"]');
  const words = data.texts.en["BusPowerJumper.states"].split("\n");
  const said = () => jumper.getAttribute("aria-description");
  assert.equal(await said(), words[2]);
  assert.deepEqual([await bus.isChecked(), await ext.isChecked()], [true, false]);
  await jumper.click();
  assert.equal(await said(), words[1]);
  assert.deepEqual([await bus.isChecked(), await ext.isChecked()], [false, true], "the jumper moves its radio buttons");
  await jumper.click();
  assert.deepEqual([await bus.isChecked(), await ext.isChecked()], [true, false], "and back");
  await ext.check();
  assert.equal(await said(), words[1], "a radio button moves the jumper");
  await bus.check();
  assert.equal(await said(), "Jumper cap on the right pin pair", "in the desktop's words");
  await context.close();
});

// What needs the machine stays on the desktop, and the help says so in the board's words:
// the cards menu item's caption and the calibration circles' titles, in the page's language.
test("calibration board: the help names the cards window and the calibration circles, in English and German", async () => {
  for (const locale of ["en-US", "de-DE"]) {
    const { context, page, data } = await open(calibration, { locale });
    const t = data.texts[locale.slice(0, 2)];
    const note = await page.locator("#help .desktop-only").textContent();
    const names = [t["menu.cards"].replace(/&/g, ""), ...data.circles.filter((c) => c.kind === 2).map((c) => t[c.id + ".caption"])];
    assert.ok(names.length >= 3, JSON.stringify(names));
    for (const name of names) assert.ok(note.includes(name), `${locale}: "${note}" names ${name}`);
    assert.equal(note, t["desktopOnly.text"]);
    if (locale === "de-DE") assert.notEqual(note, data.texts.en["desktopOnly.text"], "the sentence is translated");
    await context.close();
  }
  const shipped = await open(boards.shipped);
  assert.equal(await shipped.page.locator("#help .desktop-only").count(), 0, "the shipped board uses neither");
  await shipped.context.close();
});

// A board with a sharper copy of its photograph beside it: on a screen of two device pixels
// to a pixel the page shows that copy, and each circle's sharper looks, made from it as the
// desktop makes them there, pixel for pixel.
test("shipped board with a sharper photograph: at ratio 2 the page shows it and the circles' sharper looks", async () => {
  const dir = mkdtempSync(path.join(tmpdir(), "guide-sharper-"));
  try {
    mkdirSync(path.join(dir, "assets"));
    const source = path.resolve(build, "..", "template");
    copyFileSync(path.join(source, "MainForm.desc"), path.join(dir, "MainForm.desc"));
    copyFileSync(path.resolve(source, "..", "assets/board.jpg"), path.join(dir, "assets/board.jpg"));
    // The sharper copy: the photograph drawn at twice its size, as a JPEG, by the browser.
    const painter = await browser.newPage();
    await painter.goto("file://" + path.join(dir, "assets/board.jpg"));
    const twice = await painter.evaluate(() => {
      const img = document.images[0], c = document.createElement("canvas");
      c.width = img.naturalWidth * 2;
      c.height = img.naturalHeight * 2;
      c.getContext("2d").drawImage(img, 0, 0, c.width, c.height);
      return c.toDataURL("image/jpeg", 0.95).split(",")[1];
    });
    await painter.close();
    writeFileSync(path.join(dir, "assets/board@2x.jpg"), Buffer.from(twice, "base64"));
    const sharper = { file: path.join(out, "shipped-sharper.html") };
    execFileSync(boards.shipped.checker, ["--export-html", sharper.file, path.join(dir, "MainForm.desc")], { stdio: "inherit" });

    const { context, page, data } = await open(sharper, { deviceScaleFactor: 2 });
    assert.ok(data.board.photo.src2x, "the page holds the sharper photograph");
    assert.equal(await page.locator("img.photo").evaluate((img) => img.currentSrc), data.board.photo.src2x);
    await page.keyboard.press("Escape");
    await page.mouse.move(2, 300);
    for (const c of data.circles) {
      assert.ok(c.looks2x, `${c.id} has sharper looks`);
      const r = await differingPixels(page, c.id, 0, "looks2x");
      assert.equal(r.differ, 0, `${c.id} resting at ratio 2: ${JSON.stringify(r)}`);
    }
    const power = data.circles.find((c) => c.id === "PowerHighlight");
    await page.locator('.circle[data-id="PowerHighlight"]').hover();
    await visiblePopup(page, data.texts.en["PowerHighlight.caption"]).waitFor({ state: "visible" });
    const lit = await differingPixels(page, power.id, 1, "looks2x");
    assert.equal(lit.differ, 0, `lit at ratio 2: ${JSON.stringify(lit)}`);
    console.log(`sharper: ${data.circles.length} circles at rest and one lit equal their sharper looks at ratio 2, pixel for pixel`);
    await context.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
