// page.js: the page around the editor.
//
// The program (aniedit.js, aniedit.wasm) puts its frames on the canvas
// #screen and calls Module.page for the rest: the pointer's arrow, drawn on
// the canvas #arrow above the frame, never into the program's screen; the
// tones, through Web Audio; whether leaving the page would lose pictures;
// the end of the program, when the page offers a restart; a line for the
// user in the panel (Module.page.tell); and a change of
// the files in its folder (Module.folder), which the page lists for
// download and uploads .ANI files into. The page hands the program the
// pointer events of mouse, touch and pen (Module.page.pointerSink) and
// wakes it when it sleeps (Module.anieditWake). Once loaded, a service
// worker (sw.js) keeps the page's files for visits without network.
"use strict";

(function () {
  const Width = 640;
  const Height = 480;

  // The page's own texts.
  const Texts = {
    ended: "Das Programm ist beendet.",
    aborted: "Das Programm ist abgebrochen: ",
    reload: " \u2013 bitte die Seite neu laden.",
    download: "Herunterladen",
    downloadTitle: (name) => name + " herunterladen",
    notAni: (name) => name + " ist keine .ANI-Datei.",
    replace: (name) => name + " gibt es schon. Ersetzen?",
    unbacked: "Dieser Browser beh\u00e4lt die Dateien nur, bis die Seite geschlossen wird.",
    storeFailed: (error) => "Die Dateien konnten nicht im Browser gespeichert werden (" + error + ").",
    ready: "Bereit.",
  };

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const arrowCanvas = document.getElementById("arrow");
  const status = document.getElementById("status");
  const ended = document.getElementById("ended");
  const endedText = document.getElementById("ended-text");
  const fileList = document.getElementById("files");
  const upload = document.getElementById("upload");
  const lock = document.getElementById("lock");
  const rightButton = document.getElementById("right-button");

  function setStatus(text, warning) {
    status.textContent = text;
    status.classList.toggle("warning", !!warning);
  }

  // The canvas at the largest whole multiple of 640 x 480 that fits the
  // window, or smaller than 640 x 480 to fit a small one; its pixels stay
  // sharp (page.css) and the pointer maps back through its bounds.
  function fit() {
    const room = Math.min(document.documentElement.clientWidth / Width,
                          window.innerHeight / Height);
    const scale = room >= 1 ? Math.floor(room) : room;
    stage.style.width = Width * scale + "px";
    stage.style.height = Height * scale + "px";
  }
  window.addEventListener("resize", fit);
  fit();

  // The pointer: an arrow with its tip at the pixel, black around white.
  const ArrowRows = [
    "B...........",
    "BB..........",
    "BWB.........",
    "BWWB........",
    "BWWWB.......",
    "BWWWWB......",
    "BWWWWWB.....",
    "BWWWWWWB....",
    "BWWWWWWWB...",
    "BWWWWWWWWB..",
    "BWWWWWBBBBB.",
    "BWWBWWB.....",
    "BWB.BWWB....",
    "BB..BWWB....",
    "B....BWWB...",
    ".....BWWB...",
    "......BB....",
  ];
  const arrowImage = document.createElement("canvas");
  arrowImage.width = ArrowRows[0].length;
  arrowImage.height = ArrowRows.length;
  {
    const ctx = arrowImage.getContext("2d");
    ArrowRows.forEach((row, y) => {
      for (let x = 0; x < row.length; ++x) {
        if (row[x] === ".") continue;
        ctx.fillStyle = row[x] === "B" ? "#000" : "#fff";
        ctx.fillRect(x, y, 1, 1);
      }
    });
  }
  const arrowContext = arrowCanvas.getContext("2d");
  function showArrow(visible, x, y) {
    const at = Module.page.arrow;
    if (at) arrowContext.clearRect(at.x, at.y, arrowImage.width, arrowImage.height);
    Module.page.arrow = visible ? {x: x, y: y} : null;
    if (visible) arrowContext.drawImage(arrowImage, x, y);
  }

  // Sound may only start after a click, a touch or a key. Between tones the
  // audio is suspended, so that a silent page costs nothing.
  let audio = null;
  let toneEnd = 0;  // in the audio's time
  let tonesPlaying = 0;
  function startAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    audio.suspend();
  }
  // A touch counts as such when it ends.
  for (const type of ["pointerdown", "pointerup", "keydown"])
    document.addEventListener(type, startAudio, true);

  // A square wave after the tones still playing; frequencies below hearing
  // are rests, which keep the audio running as long.
  function tone(frequency, duration) {
    if (!audio || audio.state === "closed" || !(duration > 0)) return;
    if (audio.state === "suspended") audio.resume();
    const start = Math.max(audio.currentTime, toneEnd);
    toneEnd = start + duration;
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    const audible = frequency >= 20 && frequency <= 20000;
    if (audible) oscillator.frequency.value = frequency;
    const gain = audio.createGain();
    gain.gain.value = audible ? 0.06 : 0;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    ++tonesPlaying;
    oscillator.onended = () => {
      if (--tonesPlaying === 0) audio.suspend();
    };
    oscillator.start(start);
    oscillator.stop(start + duration);
  }

  // The program sleeps until an input event; an event handler that gave it
  // input wakes it once the handler has returned.
  function wakeProgram() {
    if (Module.anieditWake) queueMicrotask(Module.anieditWake);
  }

  // Pointer events of mouse, touch and pen, in screen pixels. Presses count
  // on the canvas, which then captures the pointer; releases and motion
  // anywhere, so that a drag that leaves the canvas ends for the program too.
  // A touch or pen contact is a button by the program's rules; the panel's
  // toggle makes it the right one.
  const Phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
  const Kinds = {mouse: 0, touch: 1, pen: 2};
  function toProgram(e) {
    const sink = Module.page.pointerSink;
    const r = canvas.getBoundingClientRect();
    if (!sink || !(r.width > 0 && r.height > 0)) return;
    const cssToScreen = Width / r.width;
    sink({
      phase: Phases[e.type],
      kind: Kinds[e.pointerType] || 0,
      button: e.button,
      buttons: e.buttons,
      primary: e.isPrimary ? 1 : 0,
      onCanvas: e.target === canvas ? 1 : 0,
      x: (e.clientX - r.left) * cssToScreen,
      y: (e.clientY - r.top) * Height / r.height,
      locked: e.pointerType === "mouse" && document.pointerLockElement === canvas ? 1 : 0,
      dx: e.movementX * cssToScreen,
      dy: e.movementY * cssToScreen,
      cssToScreen: cssToScreen,
      rightToggle: rightButton.checked ? 1 : 0,
    });
  }
  canvas.addEventListener("pointerdown", (e) => {
    // No text selection, no focus elsewhere and no mouse events after a touch.
    e.preventDefault();
    canvas.focus({preventScroll: true});
    if (e.pointerType === "mouse" && lock.checked && document.pointerLockElement !== canvas &&
        canvas.requestPointerLock)
      canvas.requestPointerLock();
    else if (canvas.setPointerCapture)
      canvas.setPointerCapture(e.pointerId);
    toProgram(e);
  });
  for (const type of ["pointermove", "pointerup", "pointercancel"])
    document.addEventListener(type, toProgram);
  // Touching the canvas never scrolls or zooms the page (also page.css) nor
  // opens a menu.
  canvas.addEventListener("touchstart", (e) => e.preventDefault(), {passive: false});
  stage.addEventListener("contextmenu", (e) => e.preventDefault());
  lock.addEventListener("change", () => {
    if (!lock.checked && document.pointerLockElement === canvas) document.exitPointerLock();
    canvas.focus();
  });
  rightButton.addEventListener("change", () => canvas.focus({preventScroll: true}));

  // With unsaved pictures, leaving or reloading the page asks first.
  let unsavedPictures = false;
  function askBeforeLeaving(e) {
    e.preventDefault();
    e.returnValue = "";
  }
  function setUnsavedPictures(unsaved) {
    if (unsaved === unsavedPictures) return;
    unsavedPictures = unsaved;
    if (unsaved)
      window.addEventListener("beforeunload", askBeforeLeaving);
    else
      window.removeEventListener("beforeunload", askBeforeLeaving);
  }

  function programEnded(message) {
    showArrow(false, 0, 0);
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    endedText.textContent = message === "" ? Texts.ended : Texts.aborted + message;
    ended.hidden = false;
  }
  document.getElementById("restart").addEventListener("click", () => {
    ended.hidden = true;
    Module.anieditRestart = true;
    wakeProgram();
    canvas.focus();
  });

  function download(name) {
    const blob = new Blob([Module.folder.read(name)], {type: "application/octet-stream"});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function filesChanged() {
    const folder = Module.folder;
    if (!folder || folder.busy) return;
    upload.disabled = false;
    fileList.replaceChildren();
    for (const file of folder.list()) {
      const item = document.createElement("li");
      const name = document.createElement("span");
      name.className = "name";
      name.textContent = file.name;
      const size = document.createElement("span");
      size.className = "size";
      size.textContent = file.size + " B";
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = Texts.download;
      button.title = Texts.downloadTitle(file.name);
      button.addEventListener("click", () => download(file.name));
      item.append(name, size, button);
      fileList.append(item);
    }
    if (!folder.backed)
      setStatus(Texts.unbacked, true);
    else if (folder.error !== "")
      setStatus(Texts.storeFailed(folder.error), true);
    else
      setStatus(Texts.ready);
  }

  upload.addEventListener("change", async () => {
    const folder = Module.folder;
    for (const file of Array.from(upload.files)) {
      if (!/\.ani$/i.test(file.name)) {
        setStatus(Texts.notAni(file.name), true);
        continue;
      }
      if (folder.list().some((f) => f.name === file.name) &&
          !window.confirm(Texts.replace(file.name)))
        continue;
      folder.write(file.name, new Uint8Array(await file.arrayBuffer()));
    }
    upload.value = "";
    folder.persist();
    canvas.focus();
  });
  upload.disabled = true;

  // The page and its files stay in the browser for visits without network.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(
        (e) => console.warn("aniedit: the page cannot be kept for offline use", e));
  }

  // The language of the program's texts: remembered in this browser and
  // given to the program as "--lang" when the page loads.
  const LanguageKey = "aniedit.language";
  const languageChoice = document.getElementById("language");
  const languageHint = document.getElementById("language-hint");
  let startLanguage = "de";
  try {
    if (window.localStorage.getItem(LanguageKey) === "en") startLanguage = "en";
  } catch (e) {
    // Without storage the program starts in German.
  }
  languageChoice.value = startLanguage;
  languageChoice.addEventListener("change", () => {
    try {
      window.localStorage.setItem(LanguageKey, languageChoice.value);
    } catch (e) {
      setStatus("Die Sprache kann in diesem Browser nicht gespeichert werden.", true);
    }
    languageHint.hidden = languageChoice.value === startLanguage;
    canvas.focus();
  });

  window.Module = {
    arguments: ["--lang", startLanguage],
    page: {
      canvas: canvas,
      arrow: null,  // where the arrow shows, null while it is hidden
      showArrow: showArrow,
      tone: tone,
      programEnded: programEnded,
      filesChanged: filesChanged,
      setUnsavedPictures: setUnsavedPictures,
      // A line of the program for the user (another tab works in the
      // folder, no recovery copy can be kept): shown as a warning.
      tell: (text) => setStatus(text, true),
      get unsavedPictures() { return unsavedPictures; },
      pointerSink: null,  // set by the program
    },
    onRuntimeInitialized: () => canvas.focus(),
    onAbort: (what) => {
      programEnded(String(what));
      document.getElementById("restart").hidden = true;
      endedText.textContent += Texts.reload;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
