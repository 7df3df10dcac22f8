// What the browser tests of the editor's web page share: the screen
// geometry, a static server for the built page, helpers inside the page, a
// driver of one page (waits, clicks, taps and reads of the canvas), and the
// desktop program's replay of the same events.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

// Screen geometry of the editor.
export const Palette = (k) => [16 * k + 12, 465];
export const GridBox = (col, row) => [6 * col + 3, 6 * row + 3];
export const Thumbnail1 = [500, 0];
export const Preview = [520, 380];
export const LoadButton = [404, 26];
export const SaveButton = [404, 46];
export const EndButton = [404, 126];
export const ToolBox = (k) => [26 + 42 * ((k - 1) % 5) + 10, 351 + 22 * Math.floor((k - 1) / 5) + 7];
export const SequencePicture = (p) => [150 + 60 * ((p - 1) % 6), p <= 6 ? 30 : 96];
export const GoButton = [340, 328];
export const ExitButton = [400, 328];
export const Yellow = 14;
export const LightRed = 12;

export const step = (text) => console.log("- " + text);

// A static server for the built folder on 127.0.0.1, on a free port.
export function serve(folder) {
  const dir = path.resolve(folder);
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                  ".wasm": "application/wasm", ".svg": "image/svg+xml",
                  ".webmanifest": "application/manifest+json", ".png": "image/png" };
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
export function pageHelpers() {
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

// A session of events, run the same in the browser and in the desktop
// program: [what, argument, seconds to wait after it]. "click" and "key" as
// named, "tap" a click that the browser gets as a touch; "press" at a point, "move" to one and "release" hold the left
// button (in the browser a touch contact); "shot" takes the screen (in the
// browser at once, after the waits).
export const IntroEvents = [["key", "Space", 2.5], ["key", "Space", 1]];
// The same with taps on the page's on-screen keys ("screenkey": the DOM key
// value the key sends).
export const TappedIntroEvents = [["screenkey", " ", 2.5], ["screenkey", " ", 1]];
const ScriptKeys = { " ": "SPACE", Enter: "ENTER", Escape: "ESC", Backspace: "BACKSPACE" };

// The functions that drive one page.
export function driver(page) {
  const d = {};
  d.waitFor = async (what, fn, arg, timeout = 15000) => {
    try {
      await page.waitForFunction(fn, arg, { polling: 50, timeout });
    } catch (e) {
      await page.screenshot({ path: path.join(os.tmpdir(), "aniedit-web-failure.png") });
      throw new Error(`timed out waiting for ${what} (screenshot in ${os.tmpdir()}/aniedit-web-failure.png)`);
    }
  };
  // The client position of a screen pixel's centre.
  d.client = async ([x, y]) => {
    const r = await page.locator("#screen").boundingBox();
    return [r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 480];
  };
  d.click = async (point, button = "left") => {
    const [cx, cy] = await d.client(point);
    await page.mouse.click(cx, cy, { button });
  };
  // A touch contact's start ("touchStart"), motion and end at screen points,
  // in one session, which holds the contact.
  let touchSession = null;
  d.touch = async (type, point) => {
    touchSession = touchSession || (await page.context().newCDPSession(page));
    const [x, y] = await d.client(point);
    await touchSession.send("Input.dispatchTouchEvent",
                            { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  };
  d.tap = async (point) => {
    const [x, y] = await d.client(point);
    await page.touchscreen.tap(x, y);
  };
  // A tap on one of the page's on-screen keys, by the DOM key it sends.
  d.screenKey = (key) => page.locator(`#keys button[data-key="${key}"]`).tap();
  d.colour = (p) => page.evaluate(([x, y]) => window.screenColour(x, y), p);
  d.colours = (x1, y1, x2, y2) => page.evaluate((r) => window.screenColours(...r), [x1, y1, x2, y2]);
  // The program sleeps until the next input: it has done what the last one
  // started (and a click now is not lost to the pointer's move when the
  // editor screen is drawn).
  d.idle = (timeout) => d.waitFor("the program to wait for input", () => window.Module.waitingForInput === true,
                                  undefined, timeout);
  d.editorReady = (timeout) =>
    d.waitFor("the editor screen", () => window.editorShown() && window.Module.waitingForInput === true,
              undefined, timeout);
  d.introShown = () => d.waitFor("the intro", () => window.screenColours &&
                                                    window.screenColours(232, 0, 420, 15).includes(12));
  // Past the intro with SPACE (the editor, or a question, follows).
  d.passIntro = async () => {
    await d.introShown();
    await page.keyboard.press("Space");
    await page.waitForTimeout(2500);
    await page.keyboard.press("Space");
  };
  d.startProgram = async () => {
    await d.passIntro();
    await d.editorReady();
  };
  // The question whether to take back the recovery copy, waiting for its answer.
  d.recoveryAsked = () =>
    d.waitFor("the recovery question", () => window.screenColours(0, 464, 639, 479).includes(14) &&
                                             window.Module.waitingForInput);
  // Past the intro with the on-screen SPACE (the editor, or a question, follows).
  d.startByTaps = async () => {
    await d.introShown();
    await d.screenKey(" ");
    await page.waitForTimeout(2500);
    await d.screenKey(" ");
  };
  d.runInBrowser = async (events) => {
    const shots = [];
    const touches = { press: "touchStart", move: "touchMove", release: "touchEnd" };
    for (const [what, arg, wait] of events) {
      // Keys also go to the intro and the player, which never wait for input.
      if (what === "click" || what === "tap" || what === "shot" || what === "press") await d.idle();
      if (what === "click") await d.click(arg);
      if (what === "tap") await d.tap(arg);
      if (what === "key") await page.keyboard.press(arg);
      if (what === "screenkey") await d.screenKey(arg);
      if (touches[what]) await d.touch(touches[what], arg || [0, 0]);
      if (what === "shot") shots.push(await d.colours(0, 0, 639, 479));
      await page.waitForTimeout(wait * 1000);
    }
    return shots;
  };
  return d;
}

export function runOnDesktop(replay, events, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "aniedit-web-"));
  try {
    let script = "";
    let shots = 0;
    for (const [what, arg, wait] of events) {
      if (what === "click" || what === "tap") script += `click ${arg[0]} ${arg[1]}\n`;
      if (what === "key") script += `key ${arg === "Space" ? "SPACE" : arg}\n`;
      if (what === "screenkey") script += `key ${ScriptKeys[arg] || arg}\n`;
      if (what === "press" || what === "move") script += `move ${arg[0]} ${arg[1]}\n`;
      if (what === "press" || what === "release") script += `buttons ${what === "press" ? 1 : 0}\n`;
      if (what === "shot") script += `dump ${path.join(dir, `shot${shots++}.raw`)}\n`;
      script += `wait ${wait}\n`;
    }
    fs.writeFileSync(path.join(dir, "script"), script);
    execFileSync(replay, [path.join(dir, "script"), ...args], { cwd: dir, stdio: "pipe" });
    return Array.from({ length: shots }, (_, i) => Array.from(fs.readFileSync(path.join(dir, `shot${i}.raw`))));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

export function compareShots(web, desktop, names) {
  assert.equal(web.length, desktop.length);
  web.forEach((shot, k) => {
    const differing = shot.reduce((n, c, i) => n + (c !== desktop[k][i] ? 1 : 0), 0);
    const first = shot.findIndex((c, i) => c !== desktop[k][i]);
    assert.equal(differing, 0, `${names[k]}: ${differing} pixels differ from the desktop program's, ` +
                               `the first at (${first % 640}, ${Math.floor(first / 640)})`);
  });
}
