// The page's panel and the keyboard, in the desktop page of web_test.mjs:
// Tab between the screen and the panel, the screen's focus outline, the
// focus handed back by every control, the hint for keys that went nowhere;
// the files: persistent storage asked for at the first save, uploads
// checked by the program's loader, replaced regardless of case after a
// question, deleted after one, and messages that stay; accessible names of
// every control and the panel's texts in the chosen language.
import assert from "node:assert/strict";

import { step } from "./page_support.mjs";

// Inside the page, before its scripts: a browser that refuses to keep the
// storage for good, counting the requests.
export function refusePersistence() {
  window.persistRequests = 0;
  if (!navigator.storage) return;
  navigator.storage.persisted = async () => false;
  navigator.storage.persist = async () => {
    ++window.persistRequests;
    return false;
  };
}

// The answers to the page's confirm() questions, in turn, and what they asked.
export const confirms = { answers: [], asked: [] };
export function answerConfirm(dialog) {
  confirms.asked.push(dialog.message());
  return confirms.answers.shift() ? dialog.accept() : dialog.dismiss();
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const statusText = (page) => page.locator("#status").textContent();
const listed = (page) => page.locator("#files .name").allTextContents();

export async function focusSteps(page) {
  step("the keyboard: Tab to the panel and back, the screen's outline, a hint for lost keys");
  const outline = () => page.evaluate(() => getComputedStyle(document.getElementById("stage"), "::after").boxShadow);
  assert.equal(await focused(page), "screen", "the screen has the focus at the start");
  assert.notEqual(await outline(), "none", "the screen shows its focus");
  await page.keyboard.press("Tab");
  const first = await focused(page);
  assert.ok(first !== "screen" && first !== null, `Tab moved the focus into the panel (to ${first})`);
  assert.equal(await outline(), "none", "no outline without the focus");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "screen", "Shift+Tab came back");

  assert.equal(await page.locator("#focus-hint").isVisible(), false);
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("j");
  assert.ok(await page.locator("#focus-hint").isVisible(), "a key without the focus shows the hint");
  await page.locator("#screen").focus();
  assert.equal(await page.locator("#focus-hint").isVisible(), false, "the focus back hides it");

  // A control used by keyboard hands the focus back, so that the next key is the program's.
  await page.locator("#language").focus();
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "show-keys");
  await page.keyboard.press("Space");
  assert.ok(await page.locator("#keys").isVisible(), "the on-screen keys on request");
  assert.equal(await focused(page), "screen", "the checkbox handed the focus back");
  await page.locator("#show-keys").uncheck();
  assert.equal(await page.locator("#keys").isVisible(), false, "and away again");
  await page.evaluate(() => window.scrollTo(0, 0));  // the panel's controls scrolled into view
}

// After the save of web_test.mjs: the storage was asked to stay, once, and the refusal shows.
export async function storageStep(page) {
  step("the first save asks the browser to keep the files; its refusal shows");
  await page.waitForFunction(() => window.persistRequests > 0, undefined, { timeout: 5000 });
  assert.match(await page.locator("#storage").textContent(), /abgelehnt/, "the refusal is shown");
}

// After a download: the focus is back on the screen, SPACE goes to the program.
export async function downloadFocusStep(page) {
  assert.equal(await focused(page), "screen", "the download button handed the focus back");
  let downloads = 0;
  const count = () => ++downloads;
  page.on("download", count);
  await page.keyboard.press("Space");
  await page.waitForTimeout(500);
  page.off("download", count);
  assert.equal(downloads, 0, "SPACE did not download again");
}

// Uploads, a replacement and a deletion; `saved` is a good .ANI file, `other` another.
export async function fileSteps(page, saved, other) {
  step("uploads are checked by the loader, the reason stays; a name in other case is replaced after asking");
  const upload = (name, buffer) => page.locator("#upload").setInputFiles({ name, mimeType: "text/plain", buffer });
  const before = await listed(page);
  const damaged = Buffer.from("12\r\n60\r\n50\r\n");
  for (const [name, bytes, says] of [["KAPUTT.ANI", damaged, /KAPUTT\.ANI ist fehlerhaft .*\(line 1, number 1: last_element 12 /],
                                     ["BILD.PNG", saved, /BILD\.PNG ist keine \.ANI-Datei/]]) {
    await upload(name, bytes);
    await page.waitForFunction(() => document.getElementById("status").textContent !== "", undefined);
    await page.waitForTimeout(1000);
    assert.match(await statusText(page), says, `${name}: the reason, still there after a second`);
    assert.deepEqual(await listed(page), before, `${name} is not stored`);
  }
  const size = () => page.locator("#files li", { hasText: "ZWEI.ANI" }).locator(".size").textContent();
  const sizeBefore = await size();
  confirms.answers.push(false);
  await upload("zwei.ani", other);
  await page.waitForFunction(() => /bleibt/.test(document.getElementById("status").textContent));
  assert.equal(confirms.asked.pop(), "ZWEI.ANI gibt es schon. Ersetzen?");
  assert.equal(await size(), sizeBefore, "N keeps the file");
  confirms.answers.push(true);
  await upload("zwei.ani", other);
  await page.waitForFunction(() => /hochgeladen/.test(document.getElementById("status").textContent));
  await page.waitForFunction(() => !window.Module.folder.busy);
  assert.deepEqual(await listed(page), before, "no second file in other case");
  assert.equal(await size(), other.length + " B", "J replaced its contents");
  assert.equal(await focused(page), "screen", "the upload handed the focus back");

  step("a file is deleted after a question");
  const remove = () => page.locator("#files li", { hasText: "DREI.ANI" }).getByRole("button", { name: "DREI.ANI löschen" }).click();
  confirms.answers.push(false);
  await remove();
  assert.equal(confirms.asked.pop(), "DREI.ANI im Browser löschen?");
  assert.ok((await listed(page)).includes("DREI.ANI"), "N keeps it");
  confirms.answers.push(true);
  await remove();
  await page.waitForFunction(() => !window.Module.folder.busy);
  assert.ok(!(await listed(page)).includes("DREI.ANI"), "J deletes it");
  assert.equal(await statusText(page), "DREI.ANI ist gelöscht.");
  assert.equal(await focused(page), "screen", "the button handed the focus back");
  await page.evaluate(() => window.scrollTo(0, 0));
}

// Every control of the page, the screen included, has a name for screen readers.
export async function accessibleNames(page, language) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const Controls = ["button", "checkbox", "combobox", "textbox", "application", "group"];
  const unnamed = nodes.filter((n) => !n.ignored && n.role && Controls.includes(n.role.value) &&
                                      !(n.name && n.name.value && n.name.value.trim()));
  assert.deepEqual(unnamed.map((n) => n.role.value), [], `${language}: every control has a name`);
  assert.ok(nodes.some((n) => n.role && n.role.value === "application" && n.name.value.length > 10),
            `${language}: the screen has a name`);
}

// The panel after English was chosen.
export async function englishPanelStep(page) {
  step("the panel speaks English and says so in lang");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  assert.equal(await page.locator("#upload-label").textContent().then((t) => t.trim()), "Upload .ANI files");
  assert.ok(await page.getByRole("button", { name: "Download BäR.ANI" }).count() === 1, "the buttons' names");
  await accessibleNames(page, "English");
}

// The manifest's id and icons, and the apple-touch-icon: each icon loads at
// the size it claims, one of 512 pixels is maskable.
export async function installStep(page) {
  step("installing: the manifest's id, its PNG icons and the apple-touch-icon");
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
    const apple = document.querySelector("link[rel=apple-touch-icon]").href;
    const sizes = [];
    for (const icon of [...manifest.icons, { src: apple, sizes: "180x180", type: "image/png" }]) {
      if (icon.type !== "image/png") continue;
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, location.href))).blob());
      sizes.push([icon.sizes, `${bitmap.width}x${bitmap.height}`, icon.purpose || "any"]);
    }
    return { id: manifest.id, sizes };
  });
  assert.ok(icons.id, "the manifest has an id");
  for (const [claimed, real] of icons.sizes) assert.equal(real, claimed, "an icon of the size it claims");
  assert.deepEqual(icons.sizes.map(([size, , purpose]) => size + " " + purpose),
                   ["192x192 any", "512x512 any", "512x512 maskable", "180x180 any"]);
}
