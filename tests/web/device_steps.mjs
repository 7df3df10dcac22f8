// The web page on the devices people use, each in a browser context of its
// own: the idle editor runs no timers and costs no more than a blank page;
// a touch screen paints like the mouse (compared with the desktop program),
// slow and quick strokes at the scales of a phone, a tablet and 1 : 1
// included; a phone's small screen shows all of the editor, maps taps
// exactly, zooms and pans with two fingers, and takes the whole of a
// session with taps alone: the intro, painting, saving under a typed name,
// every question and the end.
import assert from "node:assert/strict";

import {
  compareShots, driver, EndButton, GridBox, IntroEvents, pageHelpers, Palette, runOnDesktop, SaveButton,
  step, TappedIntroEvents, Yellow,
} from "./page_support.mjs";

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

// Inside the page, before its scripts: counts the callbacks of timers and
// animation frames that run, by function.
function countTimerCallbacks() {
  window.timerCallbacks = {};
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const original = window[name];
    window[name] = function (callback, ...rest) {
      if (typeof callback !== "function") return original.call(window, callback, ...rest);
      return original.call(window, function (...args) {
        window.timerCallbacks[name] = (window.timerCallbacks[name] || 0) + 1;
        return callback.apply(this, args);
      }, ...rest);
    };
  }
}

// The CPU seconds all processes of the browser used during `seconds`.
async function browserCpu(cdp, seconds) {
  const times = async () => new Map((await cdp.send("SystemInfo.getProcessInfo")).processInfo
                                        .map((p) => [p.id, p.cpuTime]));
  const before = await times();
  await sleep(seconds);
  let used = 0;
  for (const [id, t] of await times()) used += t - (before.get(id) || 0);
  return used;
}

export async function idleStep(browser, url) {
  step("the idle editor: no timer callbacks, no more of a core than about:blank");
  const Seconds = 5;
  const Limit = 0.005;  // of a core
  const context = await browser.newContext({ viewport: { width: 1300, height: 1000 } });
  try {
    await context.addInitScript(pageHelpers);
    await context.addInitScript(countTimerCallbacks);
    const page = await context.newPage();
    const d = driver(page);
    await page.goto(url);
    await d.startProgram();
    await d.waitFor("the folder written back", () => !window.Module.folder.busy);
    await sleep(1.5);  // the first visit's service worker keeps the page's files meanwhile
    await d.idle();
    const cdp = await browser.newBrowserCDPSession();
    await page.evaluate(() => { window.timerCallbacks = {}; });
    // A second window when the first was over, against another process's
    // passing work on this machine; the timers count over both.
    const editor = [await browserCpu(cdp, Seconds)];
    if (editor[0] > Limit * Seconds) editor.push(await browserCpu(cdp, Seconds));
    const callbacks = await page.evaluate(() => window.timerCallbacks);
    await page.goto("about:blank");
    await sleep(1);
    const blank = await browserCpu(cdp, Seconds);
    await cdp.detach();
    const percent = (t) => (100 * t / Seconds).toFixed(1) + " %";
    console.log(`  CPU over ${Seconds} s: idle editor ${editor.map(percent).join(", then ")}, ` +
                `about:blank ${percent(blank)} of a core`);
    assert.deepEqual(callbacks, {}, "no timer or animation frame callbacks while idle");
    assert.ok((Math.min(...editor) - blank) / Seconds <= Limit,
              "the idle editor costs at most 0.5 % of a core more than about:blank");
  } finally {
    await context.close();
  }
}

export async function touchSteps(browser, url, replay) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 1000 }, hasTouch: true });
  try {
    await context.addInitScript(pageHelpers);
    const page = await context.newPage();
    const d = driver(page);
    await page.goto(url);

    step("touch: a tap picks a colour, a drag paints a trail, the page stays put");
    // Each box held long enough for the pause after painting.
    const trail = [];
    for (let col = 2; col <= 8; ++col) trail.push(["move", GridBox(col, 5), 0.35]);
    for (let row = 6; row <= 12; ++row) trail.push(["move", GridBox(8, row), 0.35]);
    const events = [...IntroEvents, ["tap", Palette(Yellow), 0.5], ["press", GridBox(1, 5), 0.35],
                    ...trail, ["release", null, 0.5], ["shot", null, 0]];
    await d.introShown();
    const [painted] = await d.runInBrowser(events);
    for (const [col, row] of [[1, 5], [5, 5], [8, 5], [8, 9], [8, 12]])
      assert.equal(painted[640 * (6 * row + 3) + 6 * col + 3], Yellow, `the trail at box (${col}, ${row})`);
    assert.equal(painted[640 * (6 * 6 + 3) + 6 * 1 + 3], 0, "below the trail's start");
    if (replay) compareShots([painted], runOnDesktop(replay, events), ["the touch trail"]);
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0],
                     "the page did not scroll");

    step("touch: the right-button toggle and a long press erase");
    // The panel is below the screen: clicking it scrolls there, and back.
    const toggle = async (on) => {
      await page.locator("#right-button").setChecked(on);
      await page.evaluate(() => window.scrollTo(0, 0));
    };
    await toggle(true);
    await d.idle();
    await d.tap(GridBox(3, 5));
    await d.waitFor("the box erased by the toggle", () => window.screenColour(21, 33) === 0);
    await toggle(false);
    await d.idle();
    await d.touch("touchStart", GridBox(6, 5));
    await sleep(0.9);
    await d.touch("touchEnd", GridBox(6, 5));
    await d.waitFor("the box erased by the long press", () => window.screenColour(39, 33) === 0);
    assert.equal(await d.colour(GridBox(7, 5)), Yellow, "the box beside stays");
  } finally {
    await context.close();
  }
}


// Touch screens of people's devices, in CSS pixels; the phone's screen is
// shown at 0.61, the tablet's at 1.2 CSS pixels a screen pixel.
const Phone = { width: 390, height: 844, deviceScaleFactor: 3 };
const Tablet = { width: 768, height: 1024, deviceScaleFactor: 2 };
const OneToOne = { width: 640, height: 900, deviceScaleFactor: 1 };

async function touchContext(browser, device) {
  const { width, height, deviceScaleFactor } = device;
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor,
                                             isMobile: true, hasTouch: true });
  await context.addInitScript(pageHelpers);
  return context;
}

// Runs body(page, driver, context) on a new page of a touch context of the
// device, which is closed afterwards.
async function onTouchPage(browser, device, body) {
  const context = await touchContext(browser, device);
  try {
    const page = await context.newPage();
    await body(page, driver(page), context);
  } finally {
    await context.close();
  }
}

// Past the intro by taps to the editor screen, with yellow picked from the
// palette and the pause after the pick over.
async function startWithYellow(d) {
  await d.startByTaps();
  await d.editorReady();
  await d.tap(Palette(Yellow));
  await d.waitFor("the colour indicator", () => window.screenColour(285, 465) === 14);
  await d.idle();
}

// A stroke along grid row `row` from box col1 to col2: `step` screen
// pixels a move, `wait` seconds after each.
function stroke(row, col1, col2, stepPx, wait) {
  const [x1, y] = GridBox(col1, row);
  const events = [["press", [x1, y], wait]];
  for (let x = x1 + stepPx; x <= GridBox(col2, row)[0]; x += stepPx) events.push(["move", [x, y], wait]);
  return [...events, ["release", null, 0.3]];
}

export async function strokeSteps(browser, url, replay) {
  for (const [name, device] of [["phone", Phone], ["tablet", Tablet], ["1 : 1", OneToOne]]) {
    step(`touch strokes on a ${name}: slow and quick, every box from the first, as on the desktop`);
    await onTouchPage(browser, device, async (page, d) => {
      await page.goto(url);
      await d.introShown();
      const scale = (await page.locator("#screen").boundingBox()).width / 640;
      // Slow: a pixel every 0.12 s, 0.36 s in the first box and 3.6 CSS
      // pixels a second on the phone; quick: a box every display frame.
      const events = [...TappedIntroEvents, ["tap", Palette(Yellow), 0.5], ...stroke(20, 2, 7, 1, 0.12),
                      ...stroke(24, 2, 30, 6, 0.016), ["shot", null, 0]];
      const [painted] = await d.runInBrowser(events);
      const box = (col, row) => painted[640 * (6 * row + 3) + 6 * col + 3];
      for (const [col, row] of [[2, 20], [3, 20], [7, 20], [2, 24], [3, 24], [30, 24]])
        assert.equal(box(col, row), Yellow, `box (${col}, ${row}) at ${scale.toFixed(2)} CSS px a pixel`);
      assert.equal(box(8, 20), 0, "the slow stroke ends where it was lifted");
      if (replay) compareShots([painted], runOnDesktop(replay, events), [`the strokes on a ${name}`]);
      // One jump of the finger between two events passes every box between.
      await d.runInBrowser([["press", GridBox(2, 28), 0.05], ["move", GridBox(20, 28), 0.05],
                            ["release", null, 0.3]]);
      await d.idle();
      const row = await d.colours(6 * 2 + 3, 6 * 28 + 3, 6 * 20 + 3, 6 * 28 + 3);
      for (let col = 2; col <= 20; ++col)
        assert.equal(row[6 * (col - 2)], Yellow, `the jump passed box (${col}, 28)`);
    });
  }
}

export async function phoneStep(browser, url) {
  step("a phone upright: the whole screen in view, the keys and the panel below, taps map exactly");
  await onTouchPage(browser, Phone, async (page, d) => {
    page.on("dialog", (dialog) => dialog.accept());
    await page.goto(url);
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= Phone.width &&
              box.y + box.height <= Phone.height, `the canvas ${JSON.stringify(box)} lies in the viewport`);
    assert.ok(Math.abs(box.width / box.height - 640 / 480) < 0.01, "the canvas keeps its shape");
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
              "nothing to scroll sideways");
    const panel = await page.locator("#panel").boundingBox();
    assert.ok(panel.y >= box.y + box.height - 1, "the panel lies below the canvas");
    for (const control of ["#keys", "#right-button"]) {
      const r = await page.locator(control).boundingBox();
      assert.ok(r.y >= box.y + box.height - 1 && r.y + r.height <= Phone.height,
                `${control} lies below the canvas, in view`);
    }
    // Turned to landscape: the screen fills the height, the panel beside it
    // keeps the keys and the toggle in view.
    await page.setViewportSize({ width: Phone.height, height: Phone.width });
    await page.waitForFunction(() => document.body.classList.contains("beside"));
    const wide = await page.locator("#screen").boundingBox();
    assert.ok(Math.abs(wide.height - Phone.width) < 1 && wide.x + wide.width <= Phone.height,
              `the canvas ${JSON.stringify(wide)} as high as the phone`);
    for (const control of ["#keys", "#right-button"]) {
      const r = await page.locator(control).boundingBox();
      assert.ok(r.x >= wide.x + wide.width - 1 && r.y + r.height <= Phone.width,
                `${control} lies beside the canvas, in view`);
    }
    await page.setViewportSize({ width: Phone.width, height: Phone.height });

    step("a phone, taps alone: the intro, painting, saving under a typed name, every question, the end");
    const key = (k) => d.screenKey(k);
    await startWithYellow(d);
    await d.tap(GridBox(20, 10));
    await d.waitFor("the tapped box", () => window.screenColour(123, 63) === 14);
    for (const [col, row] of [[19, 10], [21, 10], [20, 9], [20, 11]])
      assert.equal(await d.colour(GridBox(col, row)), 0, `box (${col}, ${row}) stays black`);

    const nameField = page.locator("#name-field");
    const save = async (name, answers) => {
      await d.idle();
      await d.tap(SaveButton);
      await d.waitFor("the save question", () => !window.editorShown() && window.Module.waitingForInput);
      await key("j");
      await d.waitFor("the name field", () => !document.getElementById("name-form").hidden &&
                                               window.Module.waitingForInput);
      await nameField.tap();
      await nameField.fill(name);
      await page.locator("#name-form button").tap();
      for (const answer of answers) {
        await page.waitForTimeout(500);
        await d.idle(20000);
        await key(answer);
      }
      await d.editorReady(20000);
      await d.waitFor("the folder written back", () => !window.Module.folder.busy);
    };
    const listed = () => page.locator("#files .name").allTextContents();
    await save("Handy", ["j"]);  // with the BASIC program
    assert.deepEqual(await listed(), ["HANDY.ANI", "HANDY.bas"], "saved under the typed name");
    assert.equal(await page.evaluate(() => document.getElementById("name-form").hidden), true,
                 "the name field goes with the prompt");
    await d.tap(GridBox(21, 10));
    await d.waitFor("the second box", () => window.screenColour(129, 63) === 14);
    await save("handy", ["j", "n"]);  // replace it, without the BASIC program
    assert.deepEqual(await listed(), ["HANDY.ANI", "HANDY.bas"], "the file replaced");
    assert.equal(await page.evaluate(() => window.Module.page.unsavedPictures), false, "saved");

    // Unsaved for 10 s: the recovery copy, offered after a reload.
    await d.tap(GridBox(22, 10));
    await d.waitFor("the third box", () => window.screenColour(135, 63) === 14);
    await page.waitForTimeout(11000);
    await d.waitFor("the folder written back", () => !window.Module.folder.busy);
    await page.reload();
    await d.startByTaps();
    await d.recoveryAsked();
    await key("j");
    await d.editorReady();
    assert.equal(await d.colour(GridBox(22, 10)), Yellow, "the recovered box");
    await d.tap(EndButton);
    await page.waitForTimeout(500);
    await d.idle();
    await key("j");  // end without saving
    await d.waitFor("the end notice", () => !document.getElementById("ended").hidden);
    await page.locator("#restart").tap();
    await d.introShown();
  });
}

export async function pinchStep(browser, url) {
  step("a phone: two fingers zoom and pan without painting, a tap then paints the box under it");
  await onTouchPage(browser, Phone, async (page, d, context) => {
    await page.goto(url);
    await startWithYellow(d);
    const cdp = await context.newCDPSession(page);
    const fingers = (type, points) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1 })) });
    const stage = await page.locator("#stage").boundingBox();
    const before = await page.locator("#screen").boundingBox();
    // Apart from 40 to 200 CSS pixels around a point of the grid.
    const [cx, cy] = await d.client(GridBox(25, 25));
    await fingers("touchStart", [[cx - 20, cy], [cx + 20, cy]]);
    for (let k = 1; k <= 8; ++k) {
      await fingers("touchMove", [[cx - 20 - 10 * k, cy], [cx + 20 + 10 * k, cy]]);
      await page.waitForTimeout(20);
    }
    await fingers("touchEnd", []);
    const zoomed = await page.locator("#screen").boundingBox();
    assert.ok(zoomed.width > 4 * before.width, `zoomed from ${before.width} to ${zoomed.width} CSS px`);
    const [zx, zy] = await d.client(GridBox(25, 25));
    assert.ok(Math.abs(zx - cx) < 6 && Math.abs(zy - cy) < 6, "the point between the fingers stays put");
    await d.idle();
    assert.equal(await d.colour(GridBox(25, 25)), 0, "the fingers painted nothing");

    // Both fingers 60 CSS pixels to the left: the screen follows.
    await fingers("touchStart", [[cx - 20, cy], [cx + 20, cy]]);
    for (let k = 1; k <= 6; ++k) {
      await fingers("touchMove", [[cx - 20 - 10 * k, cy], [cx + 20 - 10 * k, cy]]);
      await page.waitForTimeout(20);
    }
    await fingers("touchEnd", []);
    const panned = await page.locator("#screen").boundingBox();
    assert.ok(Math.abs(panned.x - (zoomed.x - 60)) < 2, `panned from ${zoomed.x} to ${panned.x}`);
    await cdp.detach();

    const [tx, ty] = await d.client(GridBox(26, 25));
    assert.ok(tx > stage.x && tx < stage.x + stage.width && ty > stage.y && ty < stage.y + stage.height,
              "the box is in view");
    await d.idle();
    await d.tap(GridBox(26, 25));
    await d.waitFor("the tapped box", () => window.screenColour(159, 153) === 14);
    for (const [col, row] of [[25, 25], [27, 25], [26, 24], [26, 26]])
      assert.equal(await d.colour(GridBox(col, row)), 0, `box (${col}, ${row}) stays black`);

    step("the zoom buttons: a grid box of at least 12 CSS px, and back to the whole screen");
    const zoomIn = page.locator("#zoom-in");
    await page.locator("#zoom-fit").tap();
    while (await zoomIn.isEnabled()) await zoomIn.tap();
    const largest = await page.locator("#screen").boundingBox();
    assert.ok(6 * largest.width / 640 >= 12, `a grid box of ${6 * largest.width / 640} CSS px`);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen", "the focus went back");
    await page.locator("#zoom-fit").tap();
    assert.deepEqual(await page.locator("#screen").boundingBox(), before, "the whole screen again");
  });
}
