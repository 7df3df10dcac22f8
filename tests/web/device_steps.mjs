// The web page on the devices people use, each in a browser context of its
// own: the idle editor runs no timers and costs no more than a blank page;
// a touch screen paints like the mouse (compared with the desktop program);
// a phone's small screen shows all of the editor and maps taps exactly.
import assert from "node:assert/strict";

import {
  compareShots, driver, GridBox, IntroEvents, pageHelpers, Palette, runOnDesktop, step, Yellow,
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

export async function phoneStep(browser, url) {
  step("a phone upright: the whole screen in view, the panel below, taps map exactly");
  const Phone = { width: 390, height: 844 };
  const context = await browser.newContext({ viewport: Phone, deviceScaleFactor: 3, isMobile: true,
                                             hasTouch: true });
  try {
    await context.addInitScript(pageHelpers);
    const page = await context.newPage();
    const d = driver(page);
    await page.goto(url);
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= Phone.width &&
              box.y + box.height <= Phone.height, `the canvas ${JSON.stringify(box)} lies in the viewport`);
    assert.ok(Math.abs(box.width / box.height - 640 / 480) < 0.01, "the canvas keeps its shape");
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
              "nothing to scroll sideways");
    const panel = await page.locator("#panel").boundingBox();
    assert.ok(panel.y >= box.y + box.height - 1, "the panel lies below the canvas");

    await d.startProgram();
    await d.tap(Palette(Yellow));
    await d.waitFor("the colour indicator", () => window.screenColour(285, 465) === 14);
    await d.idle();
    await d.tap(GridBox(20, 10));
    await d.waitFor("the tapped box", () => window.screenColour(123, 63) === 14);
    for (const [col, row] of [[19, 10], [21, 10], [20, 9], [20, 11]])
      assert.equal(await d.colour(GridBox(col, row)), 0, `box (${col}, ${row}) stays black`);
  } finally {
    await context.close();
  }
}
