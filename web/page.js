// page.js: the page around the editor.
//
// The program (aniedit.js, aniedit.wasm) puts its frames on the canvas
// #screen and calls Module.page for the rest: the pointer's arrow, drawn on
// the canvas #arrow above the frame, never into the program's screen; the
// tones, through Web Audio; whether leaving the page would lose pictures;
// whether it reads a line of text, when the page offers a text field; the
// end of the program, when the page offers a restart; a line for the user
// in the panel (Module.page.tell); and a change of the files in its folder
// (Module.folder), which the page lists for download and deletion and
// uploads .ANI files into, checked and stored by the program. The page
// hands the program the pointer events of mouse, touch and pen
// (Module.page.pointerSink); it leaves the keys of its on-screen keys and
// its uploads in Module.page for the program to take; and it wakes the
// program when it sleeps (Module.anieditWake). Two fingers zoom and pan the
// screen instead of painting. Once loaded, a service
// worker (sw.js) keeps the page's files for visits without network.
"use strict";

(function () {
  const Width = 640;
  const Height = 480;

  // The page's own texts, in the languages of the program's.
  const Texts = {
    de: {
      screen: "Bildschirm des Editors: Zeiger und Tasten gehen ans Programm",
      restart: "Neu starten",
      ended: "Das Programm ist beendet.",
      aborted: "Das Programm ist abgebrochen: ",
      reload: " \u2013 bitte die Seite neu laden.",
      loading: "L\u00e4dt \u2026",
      ready: "Bereit.",
      focusHint: "Die Tasten gehen ans Programm, wenn der Bildschirm den Fokus hat: " +
                 "ihn anklicken oder mit Tab hinspringen.",
      keys: "Tasten des Programms",
      nameLabel: "Dateiname",
      nameSubmit: "OK",
      view: "Ansicht",
      zoomOut: "Verkleinern",
      zoomIn: "Vergr\u00f6\u00dfern",
      zoomFit: "Ganz",
      rightButton: "Finger und Stift als rechte Taste",
      touchHint: "Ein Finger oder Stift ist die linke Taste; 0,6\u00a0s in seinem ersten K\u00e4stchen " +
                 "gehalten die rechte. Zwei Finger zoomen und verschieben.",
      filesHeading: "Dateien im Browser",
      storageHere: "Die Dateien des Programms liegen in diesem Browser.",
      storageKept: "Der Browser beh\u00e4lt die Dateien dauerhaft.",
      storageRefused: "Der Browser hat dauerhaftes Speichern abgelehnt: er darf die Dateien l\u00f6schen, " +
                      "wenn ihm der Platz ausgeht. Wichtige Dateien herunterladen!",
      unbacked: "Dieser Browser beh\u00e4lt die Dateien nur, bis die Seite geschlossen wird.",
      storeFailed: (error) => "Die Dateien konnten nicht im Browser gespeichert werden (" + error + ").",
      upload: ".ANI-Dateien hochladen",
      download: "Herunterladen",
      downloadName: (name) => name + " herunterladen",
      remove: "L\u00f6schen",
      removeName: (name) => name + " l\u00f6schen",
      removeQuestion: (name) => name + " im Browser l\u00f6schen?",
      removed: (name) => name + " ist gel\u00f6scht.",
      busy: "Das Programm liest oder schreibt gerade eine Datei; bitte gleich noch einmal.",
      notAni: (name) => name + " ist keine .ANI-Datei.",
      damaged: (name, why) => name + " ist fehlerhaft und wurde nicht gespeichert (" + why + ").",
      replace: (name) => name + " gibt es schon. Ersetzen?",
      kept: (name) => name + " bleibt, wie es war.",
      uploaded: (name) => name + " ist hochgeladen.",
      uploadFailed: (name, code) => name + " konnte nicht gespeichert werden (Fehler " + code + ").",
      languageHint: "Das Programm spricht die Sprache ab dem n\u00e4chsten Laden der Seite.",
      languageUnsaved: "Die Sprache kann in diesem Browser nicht gespeichert werden.",
      sizeHeading: "Bildgr\u00f6\u00dfe beim Start",
      sizeLabel: "Breite x H\u00f6he, je 8 bis 50",
      sizeHint: "Das Programm beginnt mit dieser Gr\u00f6\u00dfe ab dem n\u00e4chsten Laden der Seite.",
      sizeWrong: "Die Gr\u00f6\u00dfe ist Breite x H\u00f6he, je 8 bis 50, etwa 16x16.",
      sizeUnsaved: "Die Gr\u00f6\u00dfe kann in diesem Browser nicht gespeichert werden.",
      fullScreen: "Vollbild",
      inputHeading: "Zeiger und Tasten",
      showKeys: "Tasten auf dem Bildschirm",
      lock: "Zeiger im Bild fangen (Esc gibt ihn frei)",
      keySpace: "Leertaste",
      keyEnter: "Eingabe",
      keyEscape: "Esc",
      keyBackspace: "R\u00fccktaste",
      keyUndo: "R\u00fcckg\u00e4ngig (Strg+Z)",
      keyRedo: "Wiederholen (Strg+Y)",
      keyHelp: "Hilfe (F1)",
      keyUp: "Pfeil hoch",
      keyDown: "Pfeil runter",
      keyPageUp: "Bild hoch",
      keyPageDown: "Bild runter",
    },
    en: {
      screen: "Editor screen: pointer and keys go to the program",
      restart: "Start again",
      ended: "The program has ended.",
      aborted: "The program was aborted: ",
      reload: " \u2013 please reload the page.",
      loading: "Loading \u2026",
      ready: "Ready.",
      focusHint: "Keys go to the program while the screen has the focus: click it or Tab to it.",
      keys: "The program's keys",
      nameLabel: "File name",
      nameSubmit: "OK",
      view: "View",
      zoomOut: "Zoom out",
      zoomIn: "Zoom in",
      zoomFit: "Whole",
      rightButton: "Finger and pen as the right button",
      touchHint: "A finger or pen is the left button; held in its first box for 0.6\u00a0s the right one. " +
                 "Two fingers zoom and pan.",
      filesHeading: "Files in the browser",
      storageHere: "The program's files are kept in this browser.",
      storageKept: "The browser keeps the files for good.",
      storageRefused: "The browser refused to keep the files for good: it may delete them when it runs " +
                      "out of room. Download the files that matter!",
      unbacked: "This browser keeps the files only until the page is closed.",
      storeFailed: (error) => "The files could not be stored in the browser (" + error + ").",
      upload: "Upload .ANI files",
      download: "Download",
      downloadName: (name) => "Download " + name,
      remove: "Delete",
      removeName: (name) => "Delete " + name,
      removeQuestion: (name) => "Delete " + name + " from the browser?",
      removed: (name) => name + " is deleted.",
      busy: "The program is reading or writing a file; please try again in a moment.",
      notAni: (name) => name + " is not an .ANI file.",
      damaged: (name, why) => name + " is damaged and was not stored (" + why + ").",
      replace: (name) => name + " exists already. Replace it?",
      kept: (name) => name + " stays as it was.",
      uploaded: (name) => name + " is uploaded.",
      uploadFailed: (name, code) => name + " could not be stored (error " + code + ").",
      languageHint: "The program speaks the language from the next load of the page on.",
      languageUnsaved: "The language cannot be kept in this browser.",
      sizeHeading: "Picture size at the start",
      sizeLabel: "width x height, 8 to 50 each",
      sizeHint: "The program starts at this size from the next load of the page on.",
      sizeWrong: "The size is width x height, 8 to 50 each, as 16x16.",
      sizeUnsaved: "The size cannot be kept in this browser.",
      fullScreen: "Full screen",
      inputHeading: "Pointer and keys",
      showKeys: "Keys on the screen",
      lock: "Capture the pointer in the screen (Esc frees it)",
      keySpace: "Space",
      keyEnter: "Enter",
      keyEscape: "Esc",
      keyBackspace: "Backspace",
      keyUndo: "Undo (Ctrl+Z)",
      keyRedo: "Redo (Ctrl+Y)",
      keyHelp: "Help (F1)",
      keyUp: "Arrow up",
      keyDown: "Arrow down",
      keyPageUp: "Page up",
      keyPageDown: "Page down",
    },
  };
  // The on-screen keys: what each shows, its name in the table above (for
  // screen readers) and the DOM key it sends; "lang" restricts one to a language.
  const ScreenKeys = [
    {show: "\u2423", name: "keySpace", key: " "},
    {show: "J", key: "j"},
    {show: "Y", key: "y", lang: "en"},
    {show: "N", key: "n"},
    {show: "\u21b5", name: "keyEnter", key: "Enter"},
    {show: "Esc", name: "keyEscape", key: "Escape"},
    {show: "\u232b", name: "keyBackspace", key: "Backspace"},
    {show: "\u21b6", name: "keyUndo", key: "z", ctrl: true},
    {show: "\u21b7", name: "keyRedo", key: "y", ctrl: true},
    {show: "F1", name: "keyHelp", key: "F1"},
    {show: "\u2191", name: "keyUp", key: "ArrowUp"},
    {show: "\u2193", name: "keyDown", key: "ArrowDown"},
    {show: "\u21de", name: "keyPageUp", key: "PageUp"},
    {show: "\u21df", name: "keyPageDown", key: "PageDown"},
  ];

  const byId = (id) => document.getElementById(id);
  const stage = byId("stage");
  const zoomed = byId("zoomed");
  const canvas = byId("screen");
  const arrowCanvas = byId("arrow");
  const status = byId("status");
  const focusHint = byId("focus-hint");
  const storage = byId("storage");
  const ended = byId("ended");
  const endedText = byId("ended-text");
  const fileList = byId("files");
  const upload = byId("upload");
  const lock = byId("lock");
  const rightButton = byId("right-button");
  const touchPanel = byId("touch");
  const keyStrip = byId("keys");
  const nameForm = byId("name-form");
  const nameField = byId("name-field");
  const showKeys = byId("show-keys");
  const languageChoice = byId("language");
  const languageHint = byId("language-hint");

  // The language: remembered in this browser, given to the program as
  // "--lang" when the page loads; the page's texts follow a change at once.
  const LanguageKey = "aniedit.language";
  const ShowKeysKey = "aniedit.showKeys";
  const stored = (key) => {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;  // without storage: the defaults
    }
  };
  const store = (key, value) => {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  };
  const startLanguage = stored(LanguageKey) === "en" ? "en" : "de";
  let language = startLanguage;
  let texts = Texts[language];

  // The status line says what the last action did until the next one.
  function setStatus(text, warning) {
    status.textContent = text;
    status.classList.toggle("warning", !!warning);
  }
  let storageText = "storageHere";  // a name in Texts or a text

  function applyTexts() {
    document.documentElement.lang = language;
    for (const e of document.querySelectorAll("[data-text]")) e.textContent = texts[e.dataset.text];
    for (const e of document.querySelectorAll("[data-label]"))
      e.setAttribute("aria-label", texts[e.dataset.label]);
    storage.textContent = texts[storageText] || storageText;
    buildKeys();
    filesChanged();
  }

  // Devices with a coarse pointer (a finger) get the on-screen keys, any
  // other on request.
  const coarse = window.matchMedia("(pointer: coarse)");
  function touchControlsWanted() {
    const asked = stored(ShowKeysKey);
    return asked === null ? coarse.matches : asked === "1";
  }

  // The stage shows the canvas at `fitScale` CSS pixels a screen pixel
  // times the zoom, panned by (panX, panY) CSS pixels. The scale fits the
  // window: with a fine pointer the largest whole multiple of 640 x 480
  // (smaller than that in a small window), so that its pixels stay even;
  // with a finger any fraction, and in landscape the panel keeps its room
  // beside the screen. Zoomed in, a grid box grows to 24 CSS pixels at most.
  const PanelRoom = 240;  // CSS pixels beside the screen on a landscape touch screen
  const MaxScale = 4;
  let fitScale = 1;
  let zoom = 1;
  let panX = 0, panY = 0;
  const maxZoom = () => Math.max(1, MaxScale / fitScale);
  function layout() {
    const scale = fitScale * zoom;
    const width = Width * fitScale, height = Height * fitScale;
    panX = Math.min(Math.max(panX, 0), Width * scale - width);
    panY = Math.min(Math.max(panY, 0), Height * scale - height);
    stage.style.width = width + "px";
    stage.style.height = height + "px";
    zoomed.style.width = Width * scale + "px";
    zoomed.style.height = Height * scale + "px";
    zoomed.style.transform = `translate(${-panX}px, ${-panY}px)`;
    byId("zoom-in").disabled = zoom >= maxZoom();
    byId("zoom-out").disabled = byId("zoom-fit").disabled = zoom <= 1;
  }
  function fit() {
    const fingers = coarse.matches;
    const w = document.documentElement.clientWidth, h = window.innerHeight;
    // In full screen the panel is hidden (page.css).
    const beside = fingers && w > h && !document.fullscreenElement ? PanelRoom : 0;
    const room = Math.min((w - beside) / Width, h / Height);
    fitScale = room >= 1 && !fingers ? Math.floor(room) : room;
    document.body.classList.toggle("beside", beside > 0);
    zoom = Math.min(zoom, maxZoom());
    layout();
  }
  // Zooms to `to`, keeping the screen point under the client point (cx, cy) in place.
  function zoomTo(to, cx, cy) {
    const r = stage.getBoundingClientRect();
    if (cx === undefined) {
      cx = r.left + r.width / 2;
      cy = r.top + r.height / 2;
    }
    const before = fitScale * zoom;
    const sx = (cx - r.left + panX) / before, sy = (cy - r.top + panY) / before;
    zoom = Math.min(Math.max(to, 1), maxZoom());
    panX = sx * fitScale * zoom - (cx - r.left);
    panY = sy * fitScale * zoom - (cy - r.top);
    layout();
  }
  window.addEventListener("resize", fit);
  coarse.addEventListener("change", fit);
  document.addEventListener("fullscreenchange", fit);

  // Full screen shows the screen alone, scaled by fit() and centred on
  // black (page.css); the browser's own way (Esc) leaves it.
  const fullScreen = byId("full-screen");
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener("click", () => {
    const request = document.fullscreenElement ? document.exitFullscreen()
                                               : document.documentElement.requestFullscreen();
    request.catch((e) => console.warn("aniedit: no full screen", e)).finally(backToScreen);
  });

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

  // Sound may only start after a click, a touch or a key. An audio graph
  // exists only while tones play: the last one's end closes it, so that a
  // silent page costs nothing in any browser. A browser may keep a graph
  // made outside the user's event suspended until resumed, or for good
  // without a sound device: a timer then closes it when its tones would
  // have ended.
  let activated = false;
  for (const type of ["pointerup", "keydown"])
    document.addEventListener(type, () => { activated = true; }, true);
  let audio = null;
  let toneEnd = 0;  // in the audio's time
  let tonesPlaying = 0;
  let closeTimer = null;
  function closeAudio(context) {
    if (audio !== context) return;
    clearTimeout(closeTimer);
    audio = null;
    tonesPlaying = 0;
    context.close();
  }

  // A square wave after the tones still playing; frequencies below hearing
  // are rests, which keep the audio running as long.
  function tone(frequency, duration) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !activated || !(duration > 0)) return;
    if (!audio) {
      audio = new Context();
      toneEnd = 0;
      if (audio.state === "suspended") audio.resume().catch(() => {});
    }
    const context = audio;
    const start = Math.max(context.currentTime, toneEnd);
    toneEnd = start + duration;
    const oscillator = context.createOscillator();
    oscillator.type = "square";
    const audible = frequency >= 20 && frequency <= 20000;
    if (audible) oscillator.frequency.value = frequency;
    const gain = context.createGain();
    gain.gain.value = audible ? 0.06 : 0;
    oscillator.connect(gain);
    gain.connect(context.destination);
    ++tonesPlaying;
    oscillator.onended = () => {
      oscillator.disconnect();
      gain.disconnect();
      if (--tonesPlaying === 0) closeAudio(context);
    };
    oscillator.start(start);
    oscillator.stop(start + duration);
    clearTimeout(closeTimer);
    closeTimer = setTimeout(() => closeAudio(context), (toneEnd - context.currentTime) * 1000 + 500);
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
  function toProgram(e, phase = Phases[e.type]) {
    const sink = Module.page.pointerSink;
    const r = canvas.getBoundingClientRect();
    if (!sink || !(r.width > 0 && r.height > 0)) return;
    const cssToScreen = Width / r.width;
    sink({
      phase: phase,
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
      rightToggle: rightButton.checked ? 1 : 0,
    });
  }

  // Two fingers on the screen zoom (their distance) and pan (their middle):
  // the first finger's contact is cancelled for the program, and neither
  // paints until both are lifted.
  const fingers = new Map();  // pointerId -> the last client position
  let gesture = null;
  const middle = () => {
    const [a, b] = [...fingers.values()];
    return {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, d: Math.hypot(a.x - b.x, a.y - b.y)};
  };
  function fingerDown(e) {
    fingers.set(e.pointerId, {x: e.clientX, y: e.clientY});
    if (fingers.size !== 2 || gesture) return false;
    toProgram({pointerType: "touch", button: -1, buttons: 0, isPrimary: true, target: canvas,
               clientX: e.clientX, clientY: e.clientY, movementX: 0, movementY: 0},
              Phases.pointercancel);
    const m = middle();
    gesture = {zoom: zoom, d: Math.max(m.d, 1), x: m.x, y: m.y};
    return true;
  }
  function fingerMoved(e) {
    if (!fingers.has(e.pointerId)) return false;
    fingers.set(e.pointerId, {x: e.clientX, y: e.clientY});
    if (!gesture) return false;
    if (fingers.size === 2) {
      const m = middle();
      panX -= m.x - gesture.x;
      panY -= m.y - gesture.y;
      gesture.x = m.x;
      gesture.y = m.y;
      zoomTo(gesture.zoom * m.d / gesture.d, m.x, m.y);
    }
    return true;
  }
  function fingerUp(e) {
    fingers.delete(e.pointerId);
    if (!gesture) return false;
    if (fingers.size === 0) gesture = null;
    return true;
  }

  canvas.addEventListener("pointerdown", (e) => {
    // No text selection, no focus elsewhere and no mouse events after a touch.
    e.preventDefault();
    canvas.focus({preventScroll: true});
    if (e.pointerType === "touch" && (fingerDown(e) || gesture)) return;
    if (e.pointerType === "mouse" && lock.checked && document.pointerLockElement !== canvas &&
        canvas.requestPointerLock)
      canvas.requestPointerLock();
    else if (canvas.setPointerCapture)
      canvas.setPointerCapture(e.pointerId);
    toProgram(e);
  });
  document.addEventListener("pointermove", (e) => {
    if (!fingerMoved(e)) toProgram(e);
  });
  for (const type of ["pointerup", "pointercancel"])
    document.addEventListener(type, (e) => {
      if (!fingerUp(e)) toProgram(e);
    });
  // Touching the canvas never scrolls or zooms the page (also page.css) nor
  // opens a menu.
  canvas.addEventListener("touchstart", (e) => e.preventDefault(), {passive: false});
  stage.addEventListener("contextmenu", (e) => e.preventDefault());

  // Every control of the panel hands the focus back to the screen, whose
  // keys are the program's, and scrolls it into view; those beside it leave
  // the page where it is. Keys pressed while the focus is nowhere say so.
  const backToScreen = () => canvas.focus();
  const besideScreen = () => canvas.focus({preventScroll: true});
  lock.addEventListener("change", () => {
    if (!lock.checked && document.pointerLockElement === canvas) document.exitPointerLock();
    backToScreen();
  });
  rightButton.addEventListener("change", besideScreen);
  byId("zoom-in").addEventListener("click", () => { zoomTo(zoom * 1.5); besideScreen(); });
  byId("zoom-out").addEventListener("click", () => { zoomTo(zoom / 1.5); besideScreen(); });
  byId("zoom-fit").addEventListener("click", () => { zoomTo(1); besideScreen(); });
  document.addEventListener("keydown", (e) => {
    const at = document.activeElement;
    if (e.key !== "Tab" && (at === null || at === document.body)) focusHint.hidden = false;
  });
  canvas.addEventListener("focus", () => { focusHint.hidden = true; });

  // The on-screen keys go to the program as if typed on the screen; a
  // press on them leaves the focus where it is.
  function sendKey(key, ctrl) {
    Module.page.keys.push({key: key, ctrl: ctrl});
    wakeProgram();
  }
  // An upload for the program to check ({refusal}) or store ({code}).
  function programUpload(store, path, name) {
    return new Promise((done) => {
      Module.page.uploads.push({store: store, path: path, name: name, done: done});
      wakeProgram();
    });
  }
  function buildKeys() {
    keyStrip.replaceChildren();
    for (const k of ScreenKeys) {
      if (k.lang && k.lang !== language) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = k.show;
      if (k.name) button.setAttribute("aria-label", texts[k.name]);
      button.dataset.key = (k.ctrl ? "Ctrl+" : "") + k.key;
      button.addEventListener("pointerdown", (e) => e.preventDefault());
      button.addEventListener("click", () => {
        sendKey(k.key, !!k.ctrl);
        besideScreen();
      });
      keyStrip.append(button);
    }
  }
  function showTouchControls() {
    touchPanel.hidden = !touchControlsWanted();
    showKeys.checked = !touchPanel.hidden;
  }
  showKeys.addEventListener("change", () => {
    store(ShowKeysKey, showKeys.checked ? "1" : "0");
    showTouchControls();
    backToScreen();
  });
  coarse.addEventListener("change", showTouchControls);

  // While the program reads a line (a file name), the text field hands a
  // typed name over, as its keys and Enter.
  let textWanted = false;
  function wantText(wanted) {
    textWanted = wanted;
    nameForm.hidden = !wanted;
    if (!wanted) return;
    nameField.value = "";
    if (!touchPanel.hidden) nameField.focus({preventScroll: true});
  }
  nameForm.addEventListener("submit", (e) => {
    e.preventDefault();
    if (!textWanted) return;
    for (const c of nameField.value) sendKey(c, false);
    sendKey("Enter", false);
    nameField.value = "";
    nameField.blur();
    besideScreen();
  });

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

  let endMessage = null;
  function showEnded() {
    if (endMessage === null) return;
    endedText.textContent = endMessage.aborted === null ? texts.ended
        : texts.aborted + endMessage.aborted + (endMessage.reload ? texts.reload : "");
  }
  function programEnded(message) {
    showArrow(false, 0, 0);
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    endMessage = {aborted: message === "" ? null : message, reload: false};
    showEnded();
    ended.hidden = false;
  }
  byId("restart").addEventListener("click", () => {
    ended.hidden = true;
    endMessage = null;
    Module.anieditRestart = true;
    wakeProgram();
    backToScreen();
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

  // The storage of the origin is asked to stay at the first file saved:
  // without that the browser may evict the only copies when room runs out.
  let persistenceAsked = false;
  function askPersistence() {
    persistenceAsked = true;
    const manager = navigator.storage;
    if (!manager || !manager.persist) {
      setStorage("storageRefused", true);
      return;
    }
    manager.persisted().then((already) => already || manager.persist()).then(
        (kept) => setStorage(kept ? "storageKept" : "storageRefused", !kept),
        () => setStorage("storageRefused", true));
  }
  function setStorage(what, warning) {
    storageText = what;
    storage.textContent = texts[what] || what;
    storage.classList.toggle("warning", !!warning);
  }

  function button(text, label, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.setAttribute("aria-label", label);
    b.addEventListener("click", () => {
      action();
      backToScreen();
    });
    return b;
  }

  function filesChanged() {
    const folder = window.Module && window.Module.folder;
    if (!folder || folder.busy) return;
    upload.disabled = false;
    fileList.replaceChildren();
    const files = folder.list();
    for (const file of files) {
      const item = document.createElement("li");
      const name = document.createElement("span");
      name.className = "name";
      name.textContent = file.name;
      const size = document.createElement("span");
      size.className = "size";
      size.textContent = file.size + " B";
      item.append(name, size, button(texts.download, texts.downloadName(file.name), () => download(file.name)),
                  button(texts.remove, texts.removeName(file.name), () => removeFile(file.name)));
      fileList.append(item);
    }
    if (!folder.backed)
      setStorage("unbacked", true);
    else if (folder.error !== "")
      setStorage(texts.storeFailed(folder.error), true);
    else if (files.length > 0 && !persistenceAsked)
      askPersistence();
  }

  function removeFile(name) {
    const folder = Module.folder;
    if (!window.confirm(texts.removeQuestion(name))) return;
    if (folder.openFiles > 0) {
      setStatus(texts.busy, true);
      return;
    }
    folder.remove(name);
    setStatus(texts.removed(name));
    folder.persist();
  }

  // An upload is checked by the program's loader and stored by it under the
  // name it has, or that of the file whose name differs only in case.
  async function uploadFile(file) {
    const folder = Module.folder;
    if (!/\.ani$/i.test(file.name)) return setStatus(texts.notAni(file.name), true);
    if (new TextEncoder().encode(file.name).length > 255)
      return setStatus(texts.uploadFailed(file.name, "ENAMETOOLONG"), true);
    const path = folder.scratch(new Uint8Array(await file.arrayBuffer()));
    try {
      const {refusal} = await programUpload(false, path, "");
      if (refusal !== "") return setStatus(texts.damaged(file.name, refusal), true);
      const lower = file.name.toLowerCase();
      const existing = folder.list().find((f) => f.name.toLowerCase() === lower);
      if (existing && !window.confirm(texts.replace(existing.name)))
        return setStatus(texts.kept(existing.name));
      if (folder.openFiles > 0) return setStatus(texts.busy, true);
      const name = existing ? existing.name : file.name;
      const {code} = await programUpload(true, path, name);
      if (code !== 0) return setStatus(texts.uploadFailed(name, code), true);
      setStatus(texts.uploaded(name));
    } finally {
      folder.dropScratch(path);
    }
  }
  upload.addEventListener("change", async () => {
    const files = Array.from(upload.files);
    upload.value = "";
    for (const file of files) await uploadFile(file);
    backToScreen();
  });
  upload.disabled = true;

  // The page and its files stay in the browser for visits without network.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(
        (e) => console.warn("aniedit: the page cannot be kept for offline use", e));
  }

  languageChoice.value = startLanguage;
  languageChoice.addEventListener("change", () => {
    language = languageChoice.value === "en" ? "en" : "de";
    texts = Texts[language];
    applyTexts();
    showEnded();
    if (!store(LanguageKey, language)) setStatus(texts.languageUnsaved, true);
    languageHint.hidden = language === startLanguage;
    backToScreen();
  });

  // The size of the pictures at the start, "WxH": remembered in this
  // browser and given to the program as "--size" when the page loads.
  const SizeKey = "aniedit.size";
  const sizeChoice = byId("size");
  const sizeHint = byId("size-hint");
  function sizeIsGood(text) {
    const m = /^([0-9]{1,2})[xX]([0-9]{1,2})$/.exec(text || "");
    return !!m && [m[1], m[2]].every((n) => Number(n) >= 8 && Number(n) <= 50);
  }
  const startSize = sizeIsGood(stored(SizeKey)) ? stored(SizeKey) : "50x50";
  sizeChoice.value = startSize;
  sizeChoice.addEventListener("change", () => {
    const text = sizeChoice.value.trim();
    if (!sizeIsGood(text)) return setStatus(texts.sizeWrong, true);
    if (!store(SizeKey, text)) setStatus(texts.sizeUnsaved, true);
    sizeHint.hidden = text.toLowerCase() === startSize.toLowerCase();
    backToScreen();
  });

  window.Module = {
    arguments: ["--lang", startLanguage, "--size", startSize],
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
      textWanted: wantText,
      get audioRunning() { return audio !== null; },
      pointerSink: null,  // set by the program
      keys: [],     // the on-screen keys' for the program to take
      uploads: [],  // what the program is to check or store, in turn
    },
    onRuntimeInitialized: () => {
      setStatus(texts.ready);
      besideScreen();
    },
    onAbort: (what) => {
      programEnded(String(what));
      byId("restart").hidden = true;
      endMessage.reload = true;
      showEnded();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  applyTexts();
  setStatus(texts.loading);
  showTouchControls();
  fit();
})();
