// The editor's web page in headless chromium, driven through Playwright:
// gets past the intro, paints a grid box from the palette and checks the
// box, the thumbnail and the preview on the canvas (and, with a native
// aniedit-replay, the whole screen against the desktop program's for the
// same events), saves the pictures with the BASIC export, uploads and
// downloads a file, reloads the page, loads the file through the chooser
// and checks the pictures again, then ends and restarts the program.
//
// Usage: node tests/web/web_test.mjs --web DIR --browser CHROMIUM [--replay ANIEDIT_REPLAY]
//   DIR holds index.html, aniedit.js and aniedit.wasm (the aniedit-web target).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../web/package.json"));
const { chromium } = require("playwright-core");

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
assert.ok(options.web && options.browser, "usage: web_test.mjs --web DIR --browser CHROMIUM [--replay FILE]");

// Screen geometry of the editor.
const Palette = (k) => [16 * k + 12, 465];
const Indicator = [285, 465];
const GridBox = (col, row) => [6 * col + 3, 6 * row + 3];
const Thumbnail1 = [500, 0];
const Preview = [520, 380];
const LoadButton = [404, 26];
const SaveButton = [404, 46];
const EndButton = [404, 126];
const ToolBox = (k) => [26 + 42 * ((k - 1) % 5) + 10, 351 + 22 * Math.floor((k - 1) / 5) + 7];
const SequencePicture = (p) => [150 + 60 * ((p - 1) % 6), p <= 6 ? 30 : 96];
const GoButton = [340, 328];
const ExitButton = [400, 328];
const Yellow = 14;
const LightRed = 12;

// A static server for the built folder on 127.0.0.1, on a free port.
function serve(folder) {
  const dir = path.resolve(folder);
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                  ".wasm": "application/wasm", ".svg": "image/svg+xml",
                  ".webmanifest": "application/manifest+json" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/+/, "");
    const file = path.join(dir, name === "" ? "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Helpers inside the page: the canvas as colour numbers of the VGA palette.
function pageHelpers() {
  const vga = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
               "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];
  window.screenColours = (x1, y1, x2, y2) => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(x1, y1, x2 - x1 + 1, y2 - y1 + 1).data;
    const out = [];
    for (let i = 0; i < data.length; i += 4) {
      const hex = [data[i], data[i + 1], data[i + 2]].map((v) => v.toString(16).padStart(2, "0")).join("");
      out.push(vga.indexOf(hex));
    }
    return out;
  };
  window.screenColour = (x, y) => window.screenColours(x, y, x, y)[0];
  window.editorShown = () => {
    for (let k = 0; k < 16; ++k) if (window.screenColour(16 * k + 12, 465) !== k) return false;
    return true;
  };
  window.arrowAlpha = (x, y) =>
    document.getElementById("arrow").getContext("2d").getImageData(x, y, 1, 1).data[3];
}

let page;
const step = (text) => console.log("- " + text);

async function waitFor(what, fn, arg, timeout = 15000) {
  try {
    await page.waitForFunction(fn, arg, { polling: 50, timeout });
  } catch (e) {
    await page.screenshot({ path: path.join(os.tmpdir(), "aniedit-web-failure.png") });
    throw new Error(`timed out waiting for ${what} (screenshot in ${os.tmpdir()}/aniedit-web-failure.png)`);
  }
}

// The client position of a screen pixel's centre.
async function client([x, y]) {
  const r = await page.locator("#screen").boundingBox();
  return [r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 480];
}

async function click(point, button = "left") {
  const [cx, cy] = await client(point);
  await page.mouse.click(cx, cy, { button });
}

// A key of a German keyboard, which Playwright's US layout lacks.
async function pressCharacter(c) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: c, text: c, unmodifiedText: c });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: c });
  await cdp.detach();
}

const colour = (p) => page.evaluate(([x, y]) => window.screenColour(x, y), p);
const colours = (x1, y1, x2, y2) => page.evaluate((r) => window.screenColours(...r), [x1, y1, x2, y2]);
const folderIdle = () => page.evaluate(() => !!window.Module.folder && !window.Module.folder.busy);

// The program sleeps until the next input: it has done what the last one
// started (and a click now is not lost to the pointer's move when the
// editor screen is drawn).
async function idle(timeout) {
  await waitFor("the program to wait for input", () => window.Module.waitingForInput === true,
                undefined, timeout);
}

async function editorReady(timeout) {
  await waitFor("the editor screen", () => window.editorShown() && window.Module.waitingForInput === true,
                undefined, timeout);
}

async function startProgram() {
  await waitFor("the intro", () => window.screenColours && window.screenColours(232, 0, 420, 15).includes(12));
  await page.keyboard.press("Space");
  await page.waitForTimeout(2500);
  await page.keyboard.press("Space");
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

// A session of events, run the same in the browser and in the desktop
// program: [what, argument, seconds to wait after it]; "shot" takes the
// screen (in the browser at once, after the waits).
const IntroEvents = [["key", "Space", 2.5], ["key", "Space", 1]];

async function runInBrowser(events) {
  const shots = [];
  for (const [what, arg, wait] of events) {
    // Keys also go to the intro and the player, which never wait for input.
    if (what !== "key") await idle();
    if (what === "click") await click(arg);
    if (what === "key") await page.keyboard.press(arg);
    if (what === "shot") shots.push(await colours(0, 0, 639, 479));
    await page.waitForTimeout(wait * 1000);
  }
  return shots;
}

function runOnDesktop(replay, events) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "aniedit-web-"));
  try {
    let script = "";
    let shots = 0;
    for (const [what, arg, wait] of events) {
      if (what === "click") script += `click ${arg[0]} ${arg[1]}\n`;
      if (what === "key") script += `key ${arg === "Space" ? "SPACE" : arg}\n`;
      if (what === "shot") script += `dump ${path.join(dir, `shot${shots++}.raw`)}\n`;
      script += `wait ${wait}\n`;
    }
    fs.writeFileSync(path.join(dir, "script"), script);
    execFileSync(replay, [path.join(dir, "script")], { cwd: dir, stdio: "pipe" });
    return Array.from({ length: shots }, (_, i) => Array.from(fs.readFileSync(path.join(dir, `shot${i}.raw`))));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function compareShots(web, desktop, names) {
  assert.equal(web.length, desktop.length);
  web.forEach((shot, k) => {
    const differing = shot.reduce((n, c, i) => n + (c !== desktop[k][i] ? 1 : 0), 0);
    const first = shot.findIndex((c, i) => c !== desktop[k][i]);
    assert.equal(differing, 0, `${names[k]}: ${differing} pixels differ from the desktop program's, ` +
                               `the first at (${first % 640}, ${Math.floor(first / 640)})`);
  });
}

async function main() {
  const server = await serve(options.web);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const args = typeof process.getuid === "function" && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: options.browser, args });
  let passed = false;
  try {
    // 1300 x 1000 fits the screen twice enlarged.
    const context = await browser.newContext({ viewport: { width: 1300, height: 1000 }, acceptDownloads: true });
    await context.addInitScript(pageHelpers);
    page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });

    step("open the page");
    await page.goto(url);
    const size = await page.locator("#screen").boundingBox();
    assert.deepEqual([size.width, size.height], [1280, 960], "the canvas is shown at twice its size");
    await startProgram();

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
    const names = await page.locator("#files .name").allTextContents();
    assert.deepEqual(names, ["BäR.ANI", "BäR.bas"], "the page lists the saved files");

    step("download the picture file and upload it under another name");
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.locator("#files li", { hasText: "BäR.ANI" }).locator("button").click()]);
    assert.equal(download.suggestedFilename(), "BäR.ANI");
    const saved = fs.readFileSync(await download.path());
    assert.match(saved.toString("latin1"), /^\s*\d+\s*\r?\n\s*50\s*\r?\n\s*50\s*\r?\n/, "the file's header");
    await page.locator("#upload").setInputFiles({ name: "ZWEI.ANI", mimeType: "application/octet-stream", buffer: saved });
    await waitFor("the uploaded file", () => [...document.querySelectorAll("#files .name")].some((e) => e.textContent === "ZWEI.ANI"));
    await waitFor("the folder written back", () => !window.Module.folder.busy);

    step("a second page of the same folder: each takes over the other's files");
    const listed = (p, name) => p.waitForFunction(
        (n) => [...document.querySelectorAll("#files .name")].some((e) => e.textContent === n), name,
        { polling: 50, timeout: 15000 });
    const other = await context.newPage();
    other.on("pageerror", (e) => problems.push(e.message));
    await other.goto(url);
    await listed(other, "ZWEI.ANI");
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

    step("end the program and start it again");
    await click(EndButton);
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
