// The guide's behaviour, as the desktop program behaves: circles light and open their
// popups on hover, a click pins, linked circles share one popup, the kind menus check the
// pinned ones, Previous/Next/Done walk the tour and wrap, the help opens by itself and its
// Start begins the tour at the board's First circle, and the drawn parts follow their
// controls and back. Everything comes from the data the checker wrote into the page.
"use strict";
(function () {
  const D = JSON.parse(document.getElementById("guide-data").textContent);
  const SVG = "http://www.w3.org/2000/svg";

  // The first of the browser's languages that has texts, a regional variant falling back
  // to its language (de-AT to de); English stops the search.
  function chooseLanguage(list) {
    for (const wanted of list) {
      const l = String(wanted).replace("-", "_");
      const base = l.split("_")[0].toLowerCase();
      if (base === "en") return "en";
      const region = l.includes("_") ? base + "_" + l.split("_")[1].toUpperCase() : base;
      if (D.texts[region]) return region;
      if (D.texts[base]) return base;
    }
    return "en";
  }
  const lang = chooseLanguage(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"]);
  const T = (key) => {
    const own = D.texts[lang] && D.texts[lang][key];
    return own !== undefined ? own : (D.texts.en[key] !== undefined ? D.texts.en[key] : "");
  };
  const plain = (title) => title.replace(/&(.)/g, "$1");
  document.documentElement.lang = lang.replace("_", "-");
  document.title = T("form.caption");

  const el = (tag, props, parent) => {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (k === "text") e.textContent = v;
      else if (k === "class") e.className = v;
      else e.setAttribute(k, v);
    }
    if (parent) parent.appendChild(e);
    return e;
  };
  const svg = (tag, attrs, parent) => {
    const e = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    if (parent) parent.appendChild(e);
    return e;
  };
  const place = (e, r) => { e.style.left = r.x + "px"; e.style.top = r.y + "px"; e.style.width = r.w + "px"; e.style.height = r.h + "px"; };

  // ---- The board and its circles ----
  const board = document.getElementById("board");
  const stage = document.getElementById("stage");
  document.getElementById("title").textContent = T("title");
  const B = D.board;
  board.style.width = B.w + "px";
  board.style.height = B.h + "px";
  board.style.background = B.color;
  if (B.photo && B.photo.src) {
    const img = el("img", { class: "photo", src: B.photo.src, alt: "", width: B.w, height: B.h }, board);
    if (B.photo.src2x) img.srcset = B.photo.src + " 1x, " + B.photo.src2x + " 2x";
  }

  const circles = {};
  const popupOf = {};      // popup key -> popup state
  let activeKey = null;     // the popup that is the active window
  let scale = 1;
  let sheets = false;

  for (const c of D.circles) {
    const b = el("button", { class: "circle", type: "button", "data-id": c.id, "aria-label": T(c.id + ".name") }, board);
    if (T(c.id + ".description")) b.setAttribute("aria-description", T(c.id + ".description"));
    place(b, c);
    const img = el("img", { alt: "" }, b);
    circles[c.id] = { data: c, button: b, img: img };
  }
  const linked = (id) => D.circles.filter((o) => o.popup && o.popup === circles[id].data.popup && o.kind === circles[id].data.kind).map((o) => o.id);

  function lookOf(c) {
    const p = c.data.popup ? popupOf[c.data.popup] : null;
    const open = p && p.life !== "closed";
    const active = p && activeKey === c.data.popup && open;
    return open && active ? 1 : open ? 2 : 0;
  }
  function paintCircles() {
    for (const c of Object.values(circles)) {
      const look = lookOf(c);
      const src = c.data.looks[look];
      if (c.img.getAttribute("src") !== src) c.img.src = src;
      if (c.data.looks2x && c.data.looks2x[look]) c.img.srcset = src + " 1x, " + c.data.looks2x[look] + " 2x";
      const p = c.data.popup && popupOf[c.data.popup];
      c.button.setAttribute("aria-pressed", p && (p.life === "pinned" || p.life === "held") ? "true" : "false");
      c.button.setAttribute("aria-expanded", p && p.life !== "closed" ? "true" : "false");
    }
    for (const item of menuItems) {
      const p = popupOf[item.popup];
      item.button.setAttribute("aria-checked", p && p.life !== "closed" && (p.life === "pinned" || p.life === "held") ? "true" : "false");
    }
  }

  // ---- Layout: the board centred in the page; scaled to fit a narrow screen ----
  function layout() {
    const vw = document.documentElement.clientWidth;
    const top = document.getElementById("top").offsetHeight;
    const vh = window.innerHeight - top;
    scale = Math.min(1, vw / B.w);
    sheets = scale < 1;
    board.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    const w = B.w * scale, h = B.h * scale;
    // On whole pixels of the page, where the stage below a header of any height may start
    // between two (the browser draws a picture at a place it rounds so): the photograph and
    // the circles' looks are shown pixel for pixel, at every ratio.
    const stageTop = stage.getBoundingClientRect().top + window.scrollY;
    board.style.left = Math.max(0, Math.floor((vw - w) / 2)) + "px";
    board.style.top = Math.round(stageTop + Math.max(0, Math.floor((vh - h) / 2))) - stageTop + "px";
    stage.style.height = Math.max(vh, h) + "px";
    for (const p of Object.values(popupOf)) if (p.life !== "closed") placePopup(p);
  }

  // A frame moved onto the area, each axis on its own, as the desktop keeps a popup on the
  // screen.
  function keptOn(frame, area) {
    const r = Object.assign({}, frame);
    if (r.x < area.x) r.x = area.x; else if (r.x + r.w > area.x + area.w) r.x = area.x + area.w - r.w;
    if (r.y < area.y) r.y = area.y; else if (r.y + r.h > area.y + area.h) r.y = area.y + area.h - r.h;
    return r;
  }
  function placePopup(p) {
    const e = p.element;
    const F = D.frame;
    const cw = p.data.w - F.left - F.right, ch = p.data.h - F.top - F.bottom;
    if (sheets) {
      // A sheet at the screen's width in the larger room beside its circle: between the
      // header and the circle, or between the circle and the screen's bottom. The popup's
      // client is scaled to fit that room's width and height, so all of it shows.
      e.classList.add("sheet");
      const vw = document.documentElement.clientWidth, vh = window.innerHeight;
      const headerBottom = Math.ceil(document.getElementById("top").getBoundingClientRect().bottom);
      const cb = circles[p.owner].button.getBoundingClientRect();
      const gap = 2;
      const above = { top: headerBottom, room: Math.floor(cb.top) - gap - headerBottom };
      const below = { top: Math.ceil(cb.bottom) + gap, room: vh - Math.ceil(cb.bottom) - gap };
      const side = below.room >= above.room ? below : above;
      const s = Math.min(1, (vw - F.left - F.right) / cw, Math.max(1, side.room - F.top - F.bottom) / ch);
      p.client.style.transform = s < 1 ? "scale(" + s + ")" : "";
      p.sizer.style.width = Math.floor(cw * s) + "px";
      p.sizer.style.height = Math.floor(ch * s) + "px";
      e.classList.toggle("at-top", side === above);
      place(e, { x: 0, y: side.top, w: vw, h: F.top + F.bottom + Math.floor(ch * s) });
      return;
    }
    e.classList.remove("sheet", "at-top");
    p.client.style.transform = "";
    p.sizer.style.width = cw + "px";
    p.sizer.style.height = ch + "px";
    const br = board.getBoundingClientRect();
    const frame = { x: Math.round(br.left) + p.data.x, y: Math.round(br.top) + p.data.y, w: p.data.w, h: p.data.h };
    place(e, keptOn(frame, { x: 0, y: 0, w: document.documentElement.clientWidth, h: window.innerHeight }));
  }

  // ---- Popups ----
  const windows = document.getElementById("windows");
  function makePopup(key, owner) {
    const P = D.popups[key];
    const F = D.frame, L = D.popupLayout;
    // Named by its caption bar, which shows the circle's title as the desktop's caption does.
    const captionId = "caption-" + Object.keys(D.popups).indexOf(key);
    const e = el("div", { class: "window popup", role: "dialog", "aria-labelledby": captionId, "data-popup": key }, windows);
    const cap = el("div", { class: "caption" }, e);
    cap.style.height = F.top + "px";
    el("span", { id: captionId, text: T(P.caption) }, cap);
    const close = el("button", { type: "button", "aria-label": T("popup.done"), text: "\u00d7" }, cap);
    const cw = P.w - F.left - F.right, ch = P.h - F.top - F.bottom;
    const sizer = el("div", { class: "sizer" }, e);
    const client = el("div", { class: "client" }, sizer);
    client.style.width = cw + "px";
    client.style.height = ch + "px";
    if (P.panel) buildPanel(P.panel, client);
    const buttonsTop = ch - L.buttonHeight - L.statusHeight;
    const memo = el("textarea", { class: "memo", readonly: "", "aria-label": T(P.caption) }, client);
    memo.value = P.panel ? T(P.panel.id + ".lines") : "";
    place(memo, { x: 6, y: buttonsTop - 6 - P.memoHeight, w: cw - 12, h: P.memoHeight });
    const p = { key: key, data: P, element: e, sizer: sizer, client: client, owner: owner, life: "closed" };
    const button = (name, x, action) => {
      const b = el("button", { class: "btn", type: "button", text: T("popup." + name), "data-button": name }, client);
      place(b, { x: x, y: buttonsTop, w: L.buttonWidth, h: L.buttonHeight });
      b.addEventListener("click", action);
    };
    button("previous", 6, () => stepFrom(p, -1));
    button("next", Math.floor((cw - L.buttonWidth) / 2), () => stepFrom(p, +1));
    button("done", cw - L.buttonWidth - 6, () => setLife(p, "closed"));
    const status = el("div", { class: "status" }, client);
    status.style.height = L.statusHeight + "px";
    close.addEventListener("click", () => setLife(p, "closed"));
    e.addEventListener("pointerdown", () => activate(p));
    e.addEventListener("focusin", () => activate(p));
    e.addEventListener("pointerleave", (ev) => {
      if (ev.pointerType === "touch") return;
      if (p.life === "held" && !circleUnder(ev.relatedTarget, p)) setLife(p, "closed");
    });
    e.hidden = true;
    return p;
  }
  function circleUnder(target, p) {
    const b = target && target.closest && target.closest(".circle");
    return b && circles[b.dataset.id].data.popup === p.key;
  }
  function popupFor(id) {
    const key = circles[id].data.popup;
    if (!key) return null;
    if (!popupOf[key]) popupOf[key] = makePopup(key, id);
    return popupOf[key];
  }
  function activate(p) {
    if (activeKey === p.key) return;
    activeKey = p.key;
    for (const q of Object.values(popupOf)) q.element.classList.toggle("active", q === p);
    paintCircles();
  }
  // The one place a popup's life changes, as on the desktop: closed, hovered, held (the
  // pointer went into it from its circle), pinned.
  function setLife(p, life) {
    const was = p.life;
    p.life = life;
    if (life === "closed") {
      p.element.hidden = true;
      if (activeKey === p.key) activeKey = null;
      if (was !== "closed" && p.element.contains(document.activeElement)) circles[p.owner].button.focus();
    } else {
      if (was === "closed") {
        p.element.hidden = false;
        placePopup(p);
      }
      activate(p);
    }
    paintCircles();
  }
  function openPinned(id, focus) {
    const p = popupFor(id);
    if (!p) return;
    if (sheets) circles[id].button.scrollIntoView({ block: "nearest" });
    setLife(p, "pinned");
    if (focus) {
      const first = p.element.querySelector(".panel input, .panel svg[tabindex], [data-button='done']");
      if (first) first.focus();
    }
  }

  for (const c of Object.values(circles)) {
    const b = c.button;
    b.addEventListener("pointerenter", (ev) => {
      if (ev.pointerType === "touch") return;
      const p = popupFor(c.data.id);
      if (p && p.life === "closed") setLife(p, "hovered");
    });
    b.addEventListener("pointerleave", (ev) => {
      if (ev.pointerType === "touch") return;
      const p = c.data.popup && popupOf[c.data.popup];
      if (!p || p.life !== "hovered") return;
      if (ev.relatedTarget && p.element.contains(ev.relatedTarget)) setLife(p, "held");
      else if (!circleUnder(ev.relatedTarget, p)) setLife(p, "closed");
    });
    let lastPointer = "mouse";
    b.addEventListener("pointerdown", (ev) => { lastPointer = ev.pointerType; });
    b.addEventListener("click", () => {
      const p = popupFor(c.data.id);
      if (!p) return;
      // A tap opens and pins; a second tap on the circle closes. A click pins.
      if (lastPointer === "touch" && p.life === "pinned") setLife(p, "closed");
      else openPinned(c.data.id, false);
      lastPointer = "mouse";
    });
  }

  // ---- The kind menus, the help menu and the tour ----
  const menubar = document.getElementById("menubar");
  const menuItems = [];
  let openMenu = null;
  function closeMenus() {
    if (openMenu) { openMenu.list.classList.remove("open"); openMenu.button.setAttribute("aria-expanded", "false"); }
    openMenu = null;
  }
  function addMenu(caption, entries) {
    const m = el("div", { class: "menu" }, menubar);
    const button = el("button", { type: "button", role: "menuitem", "aria-haspopup": "true", "aria-expanded": "false", text: plain(caption) }, m);
    const list = el("ul", { role: "menu", "aria-label": plain(caption) }, m);
    const menu = { button: button, list: list };
    button.addEventListener("click", (ev) => {
      ev.stopPropagation();
      const was = openMenu === menu;
      closeMenus();
      if (!was) { list.classList.add("open"); button.setAttribute("aria-expanded", "true"); openMenu = menu; }
    });
    for (const entry of entries) {
      const li = el("li", { role: "none" }, list);
      const b = el("button", { type: "button", role: entry.checkable ? "menuitemcheckbox" : "menuitem", text: plain(entry.caption) }, li);
      if (entry.checkable) b.setAttribute("aria-checked", "false");
      b.addEventListener("click", () => { closeMenus(); entry.action(); });
      if (entry.popup) menuItems.push({ button: b, popup: entry.popup });
    }
  }
  function menuClick(id) {
    const p = popupFor(id);
    if (!p) return;
    if (p.life === "pinned" || p.life === "held") setLife(p, "closed");
    else openPinned(id, true);
  }
  for (const menu of D.menus) {
    addMenu(T("menu.kind" + menu.kind), menu.items.map((item) => ({
      caption: T(item.title + ".title"), checkable: true, popup: circles[item.title].data.popup,
      action: () => menuClick(item.title),
    })));
  }
  // Previous and Next: the neighbour of the popup's circle in its kind menu, wrapping round.
  function stepFrom(p, direction) {
    const kind = circles[p.owner].data.kind;
    const menu = D.menus.find((m) => m.kind === kind);
    if (!menu) return;
    const at = menu.items.findIndex((item) => item.circles.includes(p.owner));
    if (at < 0) return;
    const n = menu.items.length;
    const target = menu.items[(at + direction + n) % n].title;
    setLife(p, "closed");
    openPinned(target, true);
  }
  for (const top of D.mainMenus) {
    const entries = [];
    for (const id of top.items) {
      if (id === "HowToUse1" || /howto|how_to|howtouse/i.test(id)) entries.push({ caption: T(id), action: showHelp });
      else if (/tech/i.test(id)) entries.push({ caption: T(id), action: showTech });
    }
    if (entries.length) addMenu(T(top.id), entries);
  }
  document.addEventListener("click", (ev) => { if (!ev.target.closest || !ev.target.closest(".menu")) closeMenus(); });

  // ---- The help and support windows ----
  function dialog(id, caption, width) {
    const e = el("div", { class: "window dialog", role: "dialog", "aria-label": caption, id: id }, windows);
    const cap = el("div", { class: "caption" }, e);
    cap.style.height = D.frame.top + "px";
    el("span", { text: caption }, cap);
    e.style.width = "min(" + width + "px, 96vw)";
    e.style.left = "50%";
    e.style.top = "10vh";
    e.style.transform = "translateX(-50%)";
    e.hidden = true;
    e.addEventListener("pointerdown", () => { activeKey = null; for (const q of Object.values(popupOf)) q.element.classList.remove("active"); paintCircles(); });
    return e;
  }
  const help = dialog("help", T("help.caption"), 560);
  const helpBody = el("div", { class: "body" }, help);
  helpBody.style.maxHeight = "60vh";
  el("h2", { text: T("help.heading") }, helpBody);
  const helpText = el("div", { class: "help-text" }, helpBody);
  helpText.innerHTML = T("help.html");
  if (T("desktopOnly.text")) {
    // What needs the machine is not in the page: the board's own names say what.
    el("p", { class: "desktop-only", text: T("desktopOnly.text") }, helpBody);
  }
  const helpButtons = el("div", { class: "buttons" }, help);
  const start = el("button", { type: "button", text: plain(T("help.start")) }, helpButtons);
  const helpClose = el("button", { type: "button", text: plain(T("help.close")) }, helpButtons);
  helpClose.addEventListener("click", () => { help.hidden = true; });
  start.addEventListener("click", () => {
    help.hidden = true;
    if (B.first && circles[B.first]) openPinned(B.first, true);
  });
  function showHelp() { help.hidden = false; start.focus(); }

  const tech = dialog("tech", T("tech.caption"), 460);
  const techBody = el("div", { class: "body" }, tech);
  el("pre", { text: T("tech.text") }, techBody);
  const techButtons = el("div", { class: "buttons" }, tech);
  const techClose = el("button", { type: "button", text: plain(T("tech.close")) }, techButtons);
  techClose.addEventListener("click", () => { tech.hidden = true; });
  function showTech() { tech.hidden = false; techClose.focus(); }

  document.addEventListener("keydown", (ev) => {
    if (ev.key !== "Escape") return;
    if (openMenu) { closeMenus(); return; }
    if (!help.hidden) { help.hidden = true; return; }
    if (!tech.hidden) { tech.hidden = true; return; }
    const p = activeKey && popupOf[activeKey];
    if (p && p.life !== "closed") setLife(p, "closed");
  });

  // ---- The panels: texts, pictures, controls and the drawn parts ----
  const controlsById = {};
  const partsById = {};
  function buildPanel(P, client) {
    const panel = el("div", { class: "panel", "data-panel": P.id }, client);
    place(panel, P);
    panel.style.background = P.color;
    for (const c of P.controls) {
      let e;
      if (c.type === "label") {
        e = el("span", { class: "ctl", text: plain(T(c.id)) }, panel);
      } else if (c.type === "radio" || c.type === "check") {
        e = el("label", { class: "ctl" }, panel);
        const input = el("input", { type: c.type === "radio" ? "radio" : "checkbox", name: P.id, "data-id": c.id }, e);
        input.checked = c.checked;
        el("span", { text: plain(T(c.id)) }, e);
        controlsById[c.id] = input;
        input.addEventListener("change", () => controlChanged(c.id));
      } else if (c.type === "edit") {
        e = el("input", { class: "ctl", type: "text", "data-id": c.id, "aria-label": plain(T(c.id)) || c.id }, panel);
        e.value = T(c.id);
        controlsById[c.id] = e;
        e.addEventListener("change", () => controlChanged(c.id));
      } else if (c.type === "button") {
        e = el("button", { class: "ctl btn", type: "button", text: plain(T(c.id)) }, panel);
      } else if (c.type === "picture") {
        e = el("img", { class: "ctl", src: c.src, alt: "" }, panel);
      } else {
        e = makePart(c, panel);
      }
      place(e, c);
      if (!c.visible) e.hidden = true;
    }
    // The parts show what their controls show once all are made.
    for (const c of P.controls) if (partsById[c.id]) partsById[c.id].sync();
  }
  function controlChanged(id) {
    for (const part of Object.values(partsById)) part.fromControl(id);
  }

  // A TColor: BGR bytes, or a system colour (high byte set) drawn in the usual grey.
  const colour = (c, fallback) => (c === undefined || c >= 0x80000000 ? fallback
    : "rgb(" + (c & 255) + "," + ((c >> 8) & 255) + "," + ((c >> 16) & 255) + ")");

  function makePart(c, panel) {
    const s = svg("svg", { class: "part", role: "img", "aria-roledescription": "switch", tabindex: c.type === "threeJumper" ? "-1" : "0",
      width: c.w, height: c.h, viewBox: "0 0 " + c.w + " " + c.h, "data-id": c.id }, panel);
    const props = c.props;
    const name = T(c.id + ".name");
    const part = { data: c, element: s, props: props };
    const controls = (c.controls || []).map((id) => (id ? id : null));
    const check = (i, on) => { const input = controls[i] && controlsById[controls[i]]; if (input) input.checked = on; };
    const state = () => {
      if (c.type === "threeJumper") return ["jsOpen", "jsLeft", "jsRight"].indexOf(props.JumperState);
      if (c.type === "twoJumper") return props.Fitted ? 1 : 0;
      if (c.type === "rotarySwitch") return props.Position;
      return props.Value;
    };
    part.state = state;
    part.refusal = "";
    const setState = (v) => {
      if (c.type === "threeJumper") props.JumperState = ["jsOpen", "jsLeft", "jsRight"][v];
      else if (c.type === "twoJumper") props.Fitted = v === 1;
      else if (c.type === "rotarySwitch") props.Position = v;
      else props.Value = v;
    };
    // keepTyped: the change came from the value field, whose text is the user's own (as on
    // the desktop, it stays, the number it gave or refused; an emptied field gets the
    // levers' number back).
    part.sync = (keepTyped) => {
      const v = state();
      if (c.type === "dipSwitch") {
        for (let i = 0; i < props.Switches; i++) check(i, ((v >> i) & 1) === 1);
        const edit = c.valueEdit && controlsById[c.valueEdit];
        if (edit && !(keepTyped && edit.value.trim())) edit.value = formatNumber(dipNumber(props), props.Hexadecimal);
      } else {
        controls.forEach((id, i) => check(i, i === v));
      }
      draw(part);
      // As the desktop's part says it: its name, and its state as its description.
      s.setAttribute("aria-label", name);
      s.setAttribute("aria-description", describe(part));
    };
    part.fromControl = (id) => {
      const i = controls.indexOf(id);
      if (c.type === "dipSwitch" && id === c.valueEdit) {
        const typed = controlsById[id].value.trim();
        const wanted = parseNumber(typed);
        const value = wanted === null ? null : dipValueFor(props, wanted);
        // An empty field is no refusal: the field shows the levers' number again.
        part.refusal = !typed || value !== null ? "" : format(T(wanted === null ? "dip.notNumber" : "dip.unreachable"), typed);
        if (value !== null) setState(value);
        part.sync(true);
        return;
      }
      if (i < 0) return;
      part.refusal = "";
      if (c.type === "dipSwitch") setState(controlsById[id].checked ? props.Value | (1 << i) : props.Value & ~(1 << i));
      else if (controlsById[id].checked) setState(i);
      part.sync();
    };
    const step = (direction, lever) => {
      const v = state();
      part.refusal = "";
      // A click's step as the board's own handlers made it on the desktop, where seen.
      if (direction > 0 && c.clickSteps && c.clickSteps[v] !== null && c.clickSteps[v] !== undefined) setState(c.clickSteps[v]);
      else if (c.type === "threeJumper") setState(v === 1 ? 2 : v === 2 ? (props.AllowOpen ? 0 : 1) : 1);
      else if (c.type === "twoJumper") setState(v ? 0 : 1);
      else if (c.type === "rotarySwitch") setState((v + direction + props.Positions) % props.Positions);
      else if (lever >= 0) setState(v ^ (1 << lever));
      part.sync();
    };
    s.addEventListener("click", (ev) => {
      if (c.type === "dipSwitch") {
        const r = s.getBoundingClientRect();
        step(0, leverAt(part, (ev.clientX - r.left) * c.w / r.width, (ev.clientY - r.top) * c.h / r.height));
      } else step(ev.shiftKey ? -1 : 1, -1);
    });
    s.addEventListener("contextmenu", (ev) => { if (c.type === "rotarySwitch") { ev.preventDefault(); step(-1, -1); } });
    part.focusLever = 0;
    s.addEventListener("keydown", (ev) => {
      if (c.type === "dipSwitch") {
        if (ev.key === "ArrowRight" || ev.key === "ArrowLeft") { part.focusLever = Math.max(0, Math.min(props.Switches - 1, part.focusLever + (ev.key === "ArrowRight" ? 1 : -1))); draw(part); s.setAttribute("aria-description", describe(part)); ev.preventDefault(); }
        else if (ev.key === " ") { step(0, part.focusLever); ev.preventDefault(); }
      } else if (c.type === "rotarySwitch") {
        if (["ArrowRight", "ArrowUp", " "].includes(ev.key)) { step(1, -1); ev.preventDefault(); }
        else if (["ArrowLeft", "ArrowDown"].includes(ev.key)) { step(-1, -1); ev.preventDefault(); }
        else if (ev.key === "Home") { setState(0); part.sync(); } else if (ev.key === "End") { setState(props.Positions - 1); part.sync(); }
      } else if (ev.key === " ") { step(1, -1); ev.preventDefault(); }
    });
    partsById[c.id] = part;
    return s;
  }

  const dipBits = (p) => (p.OnIsZero ? (~p.Value & ((1 << p.Switches) - 1)) : p.Value);
  const dipNumber = (p) => p.Base + p.Step * dipBits(p);
  const formatNumber = (n, hex) => (hex === false ? String(n) : (n < 0 ? "-0x" : "0x") + Math.abs(n).toString(16).toUpperCase());
  // A number as the desktop's switch reads one: decimal or 0x hexadecimal, a minus before
  // either, at most 12 digits and within a 32-bit int.
  function parseNumber(text) {
    const m = /^\s*(-?)(?:0x([0-9a-f]+)|([0-9]+))\s*$/i.exec(text);
    if (!m) return null;
    const digits = m[2] || m[3];
    if (digits.length > 12) return null;
    const n = (m[1] ? -1 : 1) * parseInt(digits, m[2] ? 16 : 10);
    return n < -2147483648 || n > 2147483647 ? null : n;
  }
  function dipValueFor(p, n) {
    // With no step every setting gives the base, which takes the levers as they are.
    if (p.Step === 0) return n === p.Base ? p.Value : null;
    if ((n - p.Base) % p.Step !== 0) return null;
    const bits = (n - p.Base) / p.Step;
    if (bits < 0 || bits >= (1 << p.Switches)) return null;
    return p.OnIsZero ? (~bits & ((1 << p.Switches) - 1)) : bits;
  }
  // "%1 %2" with its arguments, as the desktop's phrases take them.
  const format = (phrase, ...args) => phrase.replace(/%(\d)/g, (m, i) => (args[i - 1] !== undefined ? String(args[i - 1]) : m));
  // The words the desktop's part gives for its state: listed for the jumpers and the rotary
  // switch, put together from the switch's phrases for a DIP block.
  function describe(part) {
    const p = part.props, t = part.data.type;
    if (t !== "dipSwitch") return T(part.data.id + ".states").split("\n")[part.state()] || "";
    const name = T(part.data.id + ".name");
    const on = ((p.Value >> part.focusLever) & 1) === 1;
    const lever = format(T(on ? "dip.on" : "dip.off"), name, part.focusLever + 1);
    const r = readout(part);
    return r ? format(T("dip.both"), r, lever) : lever;
  }
  function rotaryLabel(part, i) {
    const labels = T(part.data.id + ".labels");
    const list = labels ? labels.split("\n") : [];
    return i < list.length ? list[i] : i.toString(16).toUpperCase();
  }
  function readout(part) {
    const p = part.props;
    const caption = T(part.data.id);
    if (part.refusal) return part.refusal;
    return caption ? caption + " " + formatNumber(dipNumber(p), p.Hexadecimal) : "";
  }

  // ---- The parts' drawings, of the desktop's family: a grey base, round pins, a dark cap;
  // a red DIP body with white levers; a round body with a dial and an arrow ----
  function turned(part, g) {
    const o = part.props.Orientation, w = part.data.w, h = part.data.h;
    if (o === "otDown") g.setAttribute("transform", "rotate(180 " + w / 2 + " " + h / 2 + ")");
    else if (o === "otLeft" || o === "otRight") {
      const a = o === "otLeft" ? -90 : 90;
      g.setAttribute("transform", "translate(" + w / 2 + " " + h / 2 + ") rotate(" + a + ") translate(" + -h / 2 + " " + -w / 2 + ")");
      return { w: h, h: w };
    }
    return { w: w, h: h };
  }
  function draw(part) {
    const s = part.element, c = part.data, p = part.props;
    while (s.firstChild) s.removeChild(s.firstChild);
    const g = svg("g", { "aria-hidden": "true" }, s);
    const size = turned(part, g);
    const W = size.w, H = size.h;
    if (c.type === "threeJumper" || c.type === "twoJumper") {
      const pins = c.type === "threeJumper" ? 3 : 2;
      svg("rect", { x: 0, y: 0, width: W, height: H, fill: colour(p.BaseColor, "#808080"), stroke: "#404040" }, g);
      const pitch = W / pins, r = Math.min(pitch, H) * 0.22;
      for (let i = 0; i < pins; i++) svg("circle", { cx: pitch * (i + 0.5), cy: H / 2, r: r, fill: colour(p.PinColor, "#d4af37"), stroke: "#6b5a1e" }, g);
      let from = -1;
      if (c.type === "threeJumper") from = p.JumperState === "jsLeft" ? 0 : p.JumperState === "jsRight" ? 1 : -1;
      else from = p.Fitted ? 0 : -1;
      if (from >= 0) svg("rect", { x: pitch * from + 2, y: 2, width: pitch * 2 - 4, height: H - 4, rx: 2, fill: colour(p.JumperColor, "#202020"), "fill-opacity": 0.9 }, g);
    } else if (c.type === "dipSwitch") {
      const n = p.Switches;
      const lineH = T(c.id) || c.valueEdit ? 14 : 0;
      const bodyH = H - lineH;
      svg("rect", { x: 0, y: 0, width: W, height: bodyH, fill: colour(p.BodyColor, "#c02020"), stroke: "#600" }, g);
      const pitch = W / n;
      const legend = colour(p.LegendColor, "#ffffff");
      svg("text", { x: 2, y: 9, "font-size": 8, fill: legend }, g).textContent = "ON \u2191";
      for (let i = 0; i < n; i++) {
        const x = pitch * i + pitch * 0.25, slotY = 11, slotH = bodyH - 22;
        svg("rect", { x: x, y: slotY, width: pitch * 0.5, height: slotH, fill: "#400000" }, g);
        const on = ((p.Value >> i) & 1) === 1;
        svg("rect", { x: x, y: on ? slotY : slotY + slotH / 2, width: pitch * 0.5, height: slotH / 2, fill: colour(p.LeverColor, "#ffffff") }, g);
        svg("text", { x: pitch * (i + 0.5), y: bodyH - 2, "font-size": 8, fill: legend, "text-anchor": "middle" }, g).textContent = String(i + 1);
        if (document.activeElement === s && part.focusLever === i) svg("rect", { x: pitch * i + 1, y: 1, width: pitch - 2, height: bodyH - 2, fill: "none", stroke: "#fff", "stroke-dasharray": "1 1" }, g);
      }
      if (lineH) {
        svg("rect", { x: 0, y: bodyH, width: W, height: lineH, fill: D.popups && "#f0f0f0" }, g);
        svg("text", { x: 2, y: H - 3, "font-size": 11, fill: "#000" }, g).textContent = readout(part);
      }
    } else if (c.type === "rotarySwitch") {
      const cx = W / 2, cy = H / 2, R = Math.min(W, H) / 2 - 12;
      svg("circle", { cx: cx, cy: cy, r: R, fill: colour(p.BodyColor, "#303030"), stroke: "#000" }, g);
      svg("circle", { cx: cx, cy: cy, r: R * 0.7, fill: colour(p.DialColor, "#e8e8e8") }, g);
      for (let i = 0; i < p.Positions; i++) {
        const a = (i / p.Positions) * 2 * Math.PI;
        svg("text", { x: cx + Math.sin(a) * (R + 7), y: cy - Math.cos(a) * (R + 7) + 3, "font-size": 8, "text-anchor": "middle", fill: colour(p.LabelColor, "#000") }, g).textContent = rotaryLabel(part, i);
      }
      const a = (p.Position / p.Positions) * 2 * Math.PI;
      svg("line", { x1: cx, y1: cy, x2: cx + Math.sin(a) * R * 0.65, y2: cy - Math.cos(a) * R * 0.65, stroke: colour(p.ArrowColor, "#000"), "stroke-width": 3, "stroke-linecap": "round" }, g);
    }
  }
  function leverAt(part, x, y) {
    const p = part.props, o = p.Orientation, n = p.Switches;
    let along = o === "otLeft" || o === "otRight" ? y / part.data.h : x / part.data.w;
    if (o === "otDown" || o === "otLeft") along = 1 - along;
    return Math.max(0, Math.min(n - 1, Math.floor(along * n)));
  }
  for (const part of Object.values(partsById)) part.sync();

  // ---- Start: the help opens by itself shortly after the page is shown ----
  window.addEventListener("resize", layout);
  layout();
  paintCircles();
  setTimeout(showHelp, 100);
})();
