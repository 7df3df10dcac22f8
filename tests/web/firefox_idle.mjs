// The idle editor in Firefox (Debian's firefox-esr, headless, without a
// sound device), driven through WebDriver BiDi: after the intro and a tone
// (picking a colour beeps) the page holds no running audio graph, and all
// of Firefox's processes use no more CPU, and wake no more often, than with
// about:blank. Headless Firefox is busy by itself now and then: the best of
// three windows of the editor is held against the worse of two of the
// blank page; an audio graph left running adds some 300 wake-ups a second
// in every window.
//
// Usage: node --experimental-websocket tests/web/firefox_idle.mjs --web DIR --browser FIREFOX
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { Palette, serve, step, Yellow } from "./page_support.mjs";

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
assert.ok(options.web && options.browser, "usage: firefox_idle.mjs --web DIR --browser FIREFOX");

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));
const Seconds = 5;
const CpuLimit = 0.01;  // of a core, more than about:blank
const WakeLimit = 150;  // thread wake-ups a second more than about:blank

// Firefox on a profile of its own; resolves to the BiDi address it prints.
function startFirefox(home) {
  const profile = path.join(home, "profile");
  fs.mkdirSync(profile);
  // No first-run pages, updates or reports; sound allowed once the user acted.
  fs.writeFileSync(path.join(profile, "user.js"), [
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("browser.aboutwelcome.enabled", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("app.update.disabledForTesting", true);',
  ].join("\n") + "\n");
  const firefox = spawn(options.browser, ["--headless", "--no-remote", "--profile", profile,
                                          "--remote-debugging-port=0", "about:blank"],
                        { env: { ...process.env, HOME: home, XDG_STATE_HOME: path.join(home, "state"),
                                 XDG_CACHE_HOME: path.join(home, "cache"), MOZ_HEADLESS: "1" },
                          stdio: ["ignore", "ignore", "pipe"], detached: true });
  const address = new Promise((resolve, reject) => {
    let text = "";
    firefox.stderr.on("data", (chunk) => {
      text += chunk;
      const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    firefox.on("exit", (code) => reject(new Error(`firefox ended (${code}) before listening: ${text}`)));
  });
  return { firefox, address };
}

// A BiDi session: send(method, params) resolves to the command's result.
async function connect(address) {
  const socket = new WebSocket(address + "/session");
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error("cannot reach " + address));
  });
  let next = 0;
  const waiting = new Map();
  socket.onmessage = (m) => {
    const message = JSON.parse(m.data);
    const w = waiting.get(message.id);
    if (!w) return;
    waiting.delete(message.id);
    if (message.type === "error") w.reject(new Error(`${message.error}: ${message.message}`));
    else w.resolve(message.result);
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = ++next;
    waiting.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  await send("session.new", { capabilities: {} });
  return { send, close: () => socket.close() };
}

// The CPU seconds and the thread switches of a process and its descendants.
function usage(root) {
  const ticks = 100;  // USER_HZ on Linux
  const parents = new Map();
  const stats = new Map();
  for (const pid of fs.readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(pid), Number(fields[1]));
      stats.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch (e) {
      // ended meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) || 0) if (p === root) return true;
    return false;
  };
  let cpu = 0, switches = 0;
  for (const [pid, seconds] of stats) {
    if (!inTree(pid)) continue;
    cpu += seconds;
    try {
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        const status = fs.readFileSync(`/proc/${pid}/task/${task}/status`, "utf8");
        // Only the switches a thread asks for by sleeping: those forced by
        // other processes' load are no wake-ups of the page's.
        const m = status.match(/^voluntary_ctxt_switches:\s+(\d+)/m);
        if (m) switches += Number(m[1]);
      }
    } catch (e) {
      // ended meanwhile
    }
  }
  return { cpu, switches };
}

async function measure(root) {
  const before = usage(root);
  await sleep(Seconds);
  const after = usage(root);
  return { cpu: (after.cpu - before.cpu) / Seconds, wakes: (after.switches - before.switches) / Seconds };
}

async function main() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), "aniedit-firefox-"));
  const server = await serve(options.web);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const { firefox, address } = startFirefox(home);
  let bidi = null;
  let passed = false;
  try {
    bidi = await connect(await address);
    const { contexts } = await bidi.send("browsingContext.getTree");
    const context = contexts[0].context;
    const evaluate = async (expression) => {
      const r = await bidi.send("script.evaluate", { expression, target: { context }, awaitPromise: true });
      if (r.type === "exception") throw new Error(r.exceptionDetails.text);
      return r.result.value;
    };
    const waitFor = async (what, expression, seconds = 20) => {
      for (let t = 0; t < seconds * 20; ++t) {
        if (await evaluate(expression)) return;
        await sleep(0.05);
      }
      throw new Error("timed out waiting for " + what);
    };
    const pixel = (x, y) => `Array.from(document.getElementById("screen").getContext("2d")` +
                            `.getImageData(${x}, ${y}, 1, 1).data.slice(0, 3)).join(",")`;
    // The intro's red title at the top of the screen.
    const intro = `(() => { const c = document.getElementById("screen");
        const d = c.getContext("2d").getImageData(232, 0, 189, 16).data;
        for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 85 && d[i + 2] === 85) return true;
        return false; })()`;
    const key = (value) => bidi.send("input.performActions", { context, actions: [
      { type: "key", id: "keys", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }] });

    // The page loaded anew, past the intro to the editor.
    const openEditor = async () => {
      await bidi.send("browsingContext.navigate", { context, url, wait: "complete" });
      await waitFor("the intro", intro);
      await key(" ");
      await sleep(2.5);
      await key(" ");
      await waitFor("the editor", `window.Module.waitingForInput === true && ${pixel(...Palette(Yellow))} === "255,255,85"`);
    };

    step("Firefox: the intro, a tone, then the idle editor");
    await openEditor();
    await evaluate(`(() => { const tone = Module.page.tone; window.tones = 0;
                             Module.page.tone = (...a) => { ++window.tones; return tone(...a); }; })()`);
    const [px, py] = Palette(Yellow);
    const [cx, cy] = JSON.parse(await evaluate(`(() => { const r = document.getElementById("screen").getBoundingClientRect();
        return JSON.stringify([r.left + (${px} + 0.5) * r.width / 640, r.top + (${py} + 0.5) * r.height / 480]); })()`));
    await bidi.send("input.performActions", { context, actions: [{ type: "pointer", id: "mouse",
      parameters: { pointerType: "mouse" }, actions: [
        { type: "pointerMove", x: Math.round(cx), y: Math.round(cy) }, { type: "pointerDown", button: 0 },
        { type: "pointerUp", button: 0 }] }] });
    await waitFor("the colour picked", `${pixel(285, 465)} === "255,255,85" && window.Module.waitingForInput`);
    assert.ok(await evaluate("window.tones") >= 1, "picking the colour played a tone");
    await sleep(1);
    assert.equal(await evaluate("Module.page.audioRunning"), false, "no audio graph after the tone");

    // The first visit's service worker keeps the page's files meanwhile,
    // and the program's code is compiled once more, optimised.
    await sleep(5);
    const show = (m) => `${(100 * m.cpu).toFixed(1)} % of a core, ${Math.round(m.wakes)} wake-ups/s`;
    const least = (key, ms) => Math.min(...ms.map((m) => m[key]));
    const most = (key, ms) => Math.max(...ms.map((m) => m[key]));
    // The editor and the blank page are measured by turns; a busy machine
    // can spoil one round, an audio graph left running spoils every one.
    const Rounds = 3;
    for (let round = 1; ; ++round) {
      if (round > 1) {
        await openEditor();
        await sleep(5);
      }
      const editor = [];
      for (let k = 0; k < 3; ++k) editor.push(await measure(firefox.pid));
      await bidi.send("browsingContext.navigate", { context, url: "about:blank", wait: "complete" });
      await sleep(1);
      const blank = [await measure(firefox.pid), await measure(firefox.pid)];
      console.log(`  over ${Seconds} s: idle editor ${editor.map(show).join(", ")}; about:blank ${blank.map(show).join(", ")}`);
      const cpuOk = least("cpu", editor) - most("cpu", blank) <= CpuLimit;
      const wakesOk = least("wakes", editor) - most("wakes", blank) <= WakeLimit;
      if ((cpuOk && wakesOk) || round === Rounds) {
        assert.ok(cpuOk, "the idle editor costs at most 1 % of a core more than about:blank");
        assert.ok(wakesOk, `the idle editor wakes at most ${WakeLimit} times a second more than about:blank`);
        break;
      }
    }
    passed = true;
  } finally {
    if (bidi) {
      await bidi.send("browser.close").catch(() => {});
      bidi.close();
    }
    await Promise.race([new Promise((resolve) => firefox.once("exit", resolve)), sleep(10)]);
    try {
      process.kill(-firefox.pid, "SIGKILL");
    } catch (e) {
      // ended already
    }
    server.close();
    fs.rmSync(home, { recursive: true, force: true });
  }
  console.log(passed ? "PASS: the idle page in Firefox" : "FAIL: the idle page in Firefox");
}

main().catch((e) => {
  console.log("FAIL:", e.message);
  process.exit(1);
});
