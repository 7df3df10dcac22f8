// The editor's web page in headless chromium, driven through Playwright:
// first the idle editor's timers and CPU (device_steps.mjs); then gets past
// the intro, paints a grid box from the palette and checks the box, the
// thumbnail and the preview on the canvas (and, with a native
// aniedit-replay, the whole screen against the desktop program's for the
// same events), is asked before leaving with the unsaved pictures, saves
// them with the BASIC export, uploads and downloads a file, reloads the
// page, loads the file through the chooser and checks the pictures again,
// reloads with unsaved pictures and takes them back from the recovery copy,
// then ends (J to the unsaved pictures) and restarts the program; on the
// way the keyboard's focus and the panel's files (panel_steps.mjs); touch,
// phones and tablets in contexts of their own (device_steps.mjs); a reload
// without network; last, English chosen in the side panel over a reload,
// the help of F1, the wheel in the chooser and the panel in English; the
// start size chosen there over a reload, and full screen.
//
// Usage: node tests/web/web_test.mjs --web DIR --browser CHROMIUM [--replay ANIEDIT_REPLAY]
//   DIR holds index.html, aniedit.js and aniedit.wasm (the aniedit-web target).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

import { idleStep, phoneStep, pinchStep, strokeSteps, touchSteps } from "./device_steps.mjs";
import {
  accessibleNames, answerConfirm, downloadFocusStep, englishPanelStep, fileSteps, focusSteps, installStep,
  refusePersistence, storageStep,
} from "./panel_steps.mjs";
import {
  compareShots, driver, EndButton, ExitButton, GoButton, GridBox, IntroEvents, LightRed, LoadButton,
  pageHelpers, Palette, Preview, runOnDesktop, SaveButton, SequencePicture, serve, step, Thumbnail1,
  ToolBox, Yellow,
} from "./page_support.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../web/package.json"));
const { chromium } = require("playwright-core");

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
assert.ok(options.web && options.browser, "usage: web_test.mjs --web DIR --browser CHROMIUM [--replay FILE]");


let page;
let waitFor, client, click, colour, colours, idle, editorReady, startProgram, passIntro, recoveryAsked, runInBrowser;

// A key of a German keyboard, which Playwright's US layout lacks.
async function pressCharacter(c) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: c, text: c, unmodifiedText: c });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: c });
  await cdp.detach();
}

// Past the intro to the recovery question, answered with the key, and on
// to the editor screen.
async function answerRecovery(key) {
  await passIntro();
  await recoveryAsked();
  await page.keyboard.press(key);
  await editorReady();
}

// The painted picture: box (3, 2) yellow, box (4, 2) light red, the rest black.
async function checkPictures(when) {
  const box = await colours(6 * 3 + 1, 6 * 2 + 1, 6 * 3 + 5, 6 * 2 + 5);
  assert.deepEqual(box, Array(25).fill(Yellow), `${when}: the grid box is yellow`);
  assert.equal(await colour(GridBox(4, 2)), LightRed, `${when}: the second box`);
  assert.equal(await colour(GridBox(2, 2)), 0, `${when}: the box beside stays black`);
  for (const [name, [x, y]] of [["thumbnail", Thumbnail1], ["preview", Preview]]) {
    assert.deepEqual(await colours(x + 2, y + 2, x + 5, y + 2), [0, Yellow, LightRed, 0],
                     `${when}: the ${name} row`);
    assert.equal(await colour([x + 3, y + 1]), 0, `${when}: the ${name} above`);
  }
}

async function main() {
  const server = await serve(options.web);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const args = typeof process.getuid === "function" && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: options.browser, args });
  let passed = false;
  try {
    await idleStep(browser, url);

    // 1300 x 1000 fits the screen twice enlarged.
    const context = await browser.newContext({ viewport: { width: 1300, height: 1000 }, acceptDownloads: true });
    await context.addInitScript(pageHelpers);
    await context.addInitScript(refusePersistence);
    page = await context.newPage();
    ({ waitFor, client, click, colour, colours, idle, editorReady, startProgram, passIntro, recoveryAsked,
       runInBrowser } = driver(page));
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    // The browser's "leave page?" question, answered as leaveAnswer says.
    const leaveQuestions = [];
    let leaveAnswer = "dismiss";
    page.on("dialog", (dialog) => {
      if (dialog.type() === "confirm") return answerConfirm(dialog);
      leaveQuestions.push(dialog.type());
      return leaveAnswer === "accept" ? dialog.accept() : dialog.dismiss();
    });
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });

    step("open the page");
    await page.goto(url);
    const size = await page.locator("#screen").boundingBox();
    assert.deepEqual([size.width, size.height], [1280, 960], "the canvas is shown at twice its size");
    await startProgram();
    await focusSteps(page);
    await accessibleNames(page, "German");
    await installStep(page);

    step("pick yellow from the palette and paint a grid box");
    await click(Palette(Yellow));
    await waitFor("the colour indicator", () => window.screenColour(285, 465) === 14);
    await idle();  // after the pause that follows picking a colour
    await click(GridBox(3, 2));
    await waitFor("the painted box", () => window.screenColour(21, 15) === 14);
    // The arrow is drawn above the canvas, not into the screen under it.
    assert.ok((await page.evaluate(() => window.arrowAlpha(22, 17))) > 0, "the arrow shows at the pointer");
    await click(Palette(LightRed));
    await waitFor("the colour indicator", () => window.screenColour(285, 465) === 12);
    await idle();
    // A press and its release in one task, between two reads of the program,
    // still paint.
    const [bx, by] = await client(GridBox(4, 2));
    await page.mouse.move(bx, by);
    await page.evaluate(([x, y]) => {
      const canvas = document.getElementById("screen");
      const at = { clientX: x, clientY: y, button: 0, bubbles: true, pointerId: 1, isPrimary: true,
                   pointerType: "mouse" };
      canvas.dispatchEvent(new PointerEvent("pointerdown", { ...at, buttons: 1 }));
      canvas.dispatchEvent(new PointerEvent("pointerup", { ...at, buttons: 0 }));
    }, [bx, by]);
    await waitFor("the second box", () => window.screenColour(27, 15) === 12);
    await checkPictures("painted");

    step("unsaved pictures: leaving asks first, and staying keeps them");
    assert.equal(await page.evaluate(() => window.Module.page.unsavedPictures), true);
    await page.evaluate(() => location.reload());
    assert.deepEqual(leaveQuestions, ["beforeunload"], "the browser asked before leaving");
    await checkPictures("stayed");

    if (options.replay) {
      step("compare the whole screen with the desktop program's");
      const events = [...IntroEvents, ["click", Palette(Yellow), 0.5], ["click", GridBox(3, 2), 0.5],
                      ["click", Palette(LightRed), 0.5], ["click", GridBox(4, 2), 0.5], ["shot", null, 0]];
      compareShots([await colours(0, 0, 639, 479)], runOnDesktop(options.replay, events), ["painted"]);
    }

    step("save under the name bär, with the BASIC program");
    await click(SaveButton);
    await waitFor("the save question", () => !window.editorShown() && window.Module.waitingForInput);
    await page.keyboard.press("J");
    await waitFor("the name prompt", () => window.screenColours(232, 256, 330, 271).includes(14) &&
                                           window.Module.waitingForInput);
    await page.keyboard.type("b");
    await pressCharacter("ä");
    await page.keyboard.type("r");
    await page.keyboard.press("Enter");
    // Its red shadow (colour 4) is on no other screen of the save.
    await waitFor("the BASIC question", () => window.screenColours(140, 220, 500, 240).includes(4), undefined, 20000);
    await page.keyboard.press("j");
    await editorReady(20000);
    await waitFor("the folder written back", () => !window.Module.folder.busy);
    assert.equal(await page.evaluate(() => window.Module.page.unsavedPictures), false,
                 "saved: leaving asks nothing");
    const names = await page.locator("#files .name").allTextContents();
    assert.deepEqual(names, ["BäR.ANI", "BäR.bas"], "the page lists the saved files");
    await storageStep(page);

    step("download the picture file and upload it under another name");
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.getByRole("button", { name: "BäR.ANI herunterladen" }).click()]);
    assert.equal(download.suggestedFilename(), "BäR.ANI");
    await downloadFocusStep(page);
    const saved = fs.readFileSync(await download.path());
    assert.match(saved.toString("latin1"), /^\s*\d+\s*\r?\n\s*50\s*\r?\n\s*50\s*\r?\n/, "the file's header");
    await page.locator("#upload").setInputFiles({ name: "ZWEI.ANI", mimeType: "application/octet-stream", buffer: saved });
    await waitFor("the uploaded file", () => [...document.querySelectorAll("#files .name")].some((e) => e.textContent === "ZWEI.ANI"));
    await waitFor("the folder written back", () => !window.Module.folder.busy);

    step("a second page of the same folder: it says so, and each takes over the other's files");
    const listed = (p, name) => p.waitForFunction(
        (n) => [...document.querySelectorAll("#files .name")].some((e) => e.textContent === n), name,
        { polling: 50, timeout: 15000 });
    const other = await context.newPage();
    other.on("pageerror", (e) => problems.push(e.message));
    await other.goto(url);
    await listed(other, "ZWEI.ANI");
    await other.waitForFunction(
        () => document.getElementById("status").textContent.includes("arbeitet schon ein anderer aniedit"),
        null, { polling: 50, timeout: 15000 });
    await other.locator("#upload").setInputFiles({ name: "DREI.ANI", mimeType: "text/plain", buffer: saved });
    await listed(page, "DREI.ANI");
    await page.locator("#upload").setInputFiles({ name: "VIER.ANI", mimeType: "text/plain", buffer: saved });
    await listed(other, "VIER.ANI");
    await other.close();
    await waitFor("the folder written back", () => !window.Module.folder.busy);

    step("reload the page: a fresh editor, the files still there");
    await page.reload();
    await startProgram();
    assert.equal(await colour(GridBox(3, 2)), 0, "the fresh editor starts black");
    assert.deepEqual(await page.locator("#files .name").allTextContents(),
                     ["BäR.ANI", "BäR.bas", "DREI.ANI", "VIER.ANI", "ZWEI.ANI"]);
    await fileSteps(page, saved, fs.readFileSync(path.join(here, "../../data/opa1.ani")));

    step("load the first file of the chooser");
    await click(LoadButton);
    await waitFor("the chooser", () => window.screenColour(240, 11) === 7 && window.screenColour(236, 7) === 8);
    await page.keyboard.press("Enter");
    await editorReady();
    await checkPictures("loaded");

    step("erase with the right button; keys do not scroll the page");
    assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight),
              "the page is taller than the window");
    for (const key of ["PageDown", "ArrowDown", "Space", "End"]) await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => window.scrollY), 0, "the page did not scroll");
    await click(GridBox(4, 2), "right");
    await waitFor("the erased box", () => window.screenColour(27, 15) === 0);
    assert.equal(await colour([Thumbnail1[0] + 4, Thumbnail1[1] + 2]), 0, "the erased thumbnail pixel");

    step("the pointer: moved and confined by the program, locked by the user");
    const arrow = () => page.evaluate(() => window.Module.page.arrow);
    await idle();
    await click(ToolBox(7));  // colour replacement keeps the pointer on the grid
    await waitFor("the pointer on the grid", () => window.Module.page.arrow && window.Module.page.arrow.x === 150);
    assert.deepEqual(await arrow(), { x: 150, y: 150 }, "the program moved the pointer");
    const [fx, fy] = await client([600, 400]);
    await page.mouse.move(fx, fy);
    await waitFor("the pointer", () => window.Module.page.arrow.x !== 150);
    assert.deepEqual(await arrow(), { x: 298, y: 298 }, "the pointer stays within the ranges");
    await page.mouse.click(fx, fy, { button: "right" });  // leaves the mode
    await idle();
    assert.deepEqual(await arrow(), { x: 320, y: 240 }, "the ranges are wide again, the pointer moved");
    await page.locator("#lock").check();
    await click([630, 470]);
    await waitFor("the pointer lock", () => document.pointerLockElement === document.getElementById("screen"));
    const [lx, ly] = await client([630, 470]);
    await page.mouse.move(lx - 80, ly - 40, { steps: 4 });  // 40 x 20 screen pixels
    await waitFor("the pointer", () => window.Module.page.arrow.x === 590);
    assert.deepEqual(await arrow(), { x: 590, y: 450 }, "the locked pointer follows the motion");
    // Esc releases it in a browser window; headless there is no such window.
    await page.evaluate(() => document.exitPointerLock());
    await waitFor("the pointer free", () => document.pointerLockElement === null);
    await page.locator("#lock").uncheck();

    step("reload with unsaved pictures after 10 s: the recovery copy is offered back");
    await idle();
    await page.waitForTimeout(11000);
    await waitFor("the folder written back", () => !window.Module.folder.busy);
    leaveAnswer = "accept";
    await page.reload();
    leaveAnswer = "dismiss";
    assert.equal(leaveQuestions.pop(), "beforeunload", "the browser asked before leaving");
    await passIntro();
    await waitFor("the question", () => window.screenColours(128, 464, 510, 479).includes(14));
    await page.keyboard.press("j");
    await editorReady();
    assert.equal(await colour(GridBox(3, 2)), Yellow, "the recovered box");
    assert.equal(await colour(GridBox(4, 2)), 0, "the recovered erased box");

    step("end the program (J to the unsaved pictures) and start it again");
    await click(EndButton);
    await page.waitForTimeout(500);
    await page.keyboard.press("j");
    await waitFor("the end notice", () => !document.getElementById("ended").hidden);
    await page.locator("#restart").click();
    await waitFor("the intro", () => window.screenColours(232, 0, 420, 15).includes(12));

    if (options.replay) {
      step("tools and the animation player, compared with the desktop program");
      const events = [
        ...IntroEvents, ["click", Palette(LightRed), 0.5], ["click", GridBox(1, 1), 0.3],
        ["click", GridBox(2, 1), 0.3], ["click", GridBox(1, 4), 0.3], ["shot", null, 0],
        ["click", ToolBox(1), 0.8], ["click", ToolBox(6), 0.8], ["shot", null, 0],
        ["click", ToolBox(10), 1], ["click", SequencePicture(1), 0.5], ["click", SequencePicture(2), 0.5],
        ["click", GoButton, 1.5], ["key", "Space", 1], ["shot", null, 0], ["click", ExitButton, 1.5],
        ["shot", null, 0]];
      const web = await runInBrowser(events);
      compareShots(web, runOnDesktop(options.replay, events), ["painted", "tools", "played", "back"]);
      assert.notDeepEqual(web[0], web[1], "the tools changed the picture");
      assert.notDeepEqual(web[1], web[2], "the sequence screen was shown");
    }

    assert.deepEqual(leaveQuestions, ["beforeunload"], "no question after the save");

    await touchSteps(browser, url, options.replay);
    await strokeSteps(browser, url, options.replay);
    await phoneStep(browser, url);
    await pinchStep(browser, url);

    step("offline: the page kept in the browser starts, with its files");
    await waitFor("the service worker", () => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    server.closeAllConnections();
    server.close();
    leaveAnswer = "accept";
    await page.reload();
    await waitFor("the intro", () => window.screenColours(232, 0, 420, 15).includes(12));
    assert.ok((await page.locator("#files .name").allTextContents()).includes("BäR.ANI"),
              "the saved files are there");

    step("English from the side panel, kept over a reload; F1 and the wheel");
    await page.selectOption("#language", "en");
    assert.ok(await page.locator("#language-hint").isVisible(), "the page says when it takes effect");
    await page.reload();
    assert.equal(await page.locator("#language").inputValue(), "en", "the choice is remembered");
    // The recovery copy the steps before left is offered; Y answers yes in English.
    await answerRecovery("y");
    await page.keyboard.press("F1");
    await waitFor("the help screen", () => !window.editorShown() && window.Module.waitingForInput);
    if (options.replay) {
      const events = [...IntroEvents, ["key", "F1", 0.5], ["shot", null, 0]];
      compareShots([await colours(0, 0, 639, 479)], runOnDesktop(options.replay, events, ["--lang", "en"]),
                   ["help"]);
    }
    await page.keyboard.press("Space");
    await editorReady();
    await click(LoadButton);
    await waitFor("the chooser", () => window.screenColour(240, 11) === 7 && window.Module.waitingForInput);
    const [wx, wy] = await client([320, 200]);
    await page.mouse.move(wx, wy);
    await page.mouse.wheel(0, 100);
    // The second name (text row 5) turns yellow.
    await waitFor("the wheel's move", () => window.screenColours(272, 64, 399, 79).includes(14));
    await page.keyboard.press("Escape");
    await editorReady();
    await englishPanelStep(page);

    step("the start size from the side panel, kept over a reload; full screen and back");
    await page.fill("#size", "16x12");
    await page.locator("#size").dispatchEvent("change");
    assert.ok(await page.locator("#size-hint").isVisible(), "the page says when the size takes effect");
    await page.reload();
    assert.equal(await page.locator("#size").inputValue(), "16x12", "the size is remembered");
    // The recovered pictures of the step before are offered again; N drops them.
    await answerRecovery("n");
    if (options.replay) {
      const events = [...IntroEvents, ["shot", null, 0]];
      compareShots([await colours(0, 0, 639, 479)],
                   runOnDesktop(options.replay, events, ["--lang", "en", "--size", "16x12"]), ["16 x 12"]);
    }
    await page.click("#full-screen");
    await waitFor("full screen", () => document.fullscreenElement !== null);
    assert.equal(await page.locator("#panel").isVisible(), false, "full screen shows the screen alone");
    const [shown, room] = await page.evaluate(() => [document.getElementById("stage").getBoundingClientRect().toJSON(),
                                                     [document.documentElement.clientWidth, window.innerHeight]]);
    assert.ok(shown.width >= 640 && shown.width % 640 === 0 && shown.height === shown.width * 3 / 4,
              "full screen shows the screen by a whole factor: " + shown.width + " x " + shown.height);
    assert.ok(Math.abs(2 * shown.x + shown.width - room[0]) <= 1 && Math.abs(2 * shown.y + shown.height - room[1]) <= 1,
              "full screen centres the screen");
    await page.evaluate(() => document.exitFullscreen());
    await waitFor("the window again", () => document.fullscreenElement === null);
    assert.ok(await page.locator("#panel").isVisible(), "the panel is back");
    await page.fill("#size", "50x50");
    await page.locator("#size").dispatchEvent("change");

    assert.deepEqual(problems, [], "no errors on the page");
    passed = true;
  } finally {
    await browser.close();
    server.close();
  }
  console.log(passed ? "PASS: web page" : "FAIL: web page");
}

main().catch((e) => {
  console.log("FAIL:", e.message);
  process.exit(1);
});
