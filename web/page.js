// page.js: the page around the editor.
//
// The program (aniedit.js, aniedit.wasm) puts its frames on the canvas
// #screen and calls Module.page for the rest: the pointer's arrow, drawn on
// the canvas #arrow above the frame, never into the program's screen; the
// tones, through Web Audio; the end of the program, when the page offers a
// restart; and a change of the files in its folder (Module.folder), which
// the page lists for download and uploads .ANI files into.
"use strict";

(function () {
  const Width = 640;
  const Height = 480;

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const arrowCanvas = document.getElementById("arrow");
  const status = document.getElementById("status");
  const ended = document.getElementById("ended");
  const endedText = document.getElementById("ended-text");
  const fileList = document.getElementById("files");
  const upload = document.getElementById("upload");
  const lock = document.getElementById("lock");

  function setStatus(text, warning) {
    status.textContent = text;
    status.classList.toggle("warning", !!warning);
  }

  // The canvas at the largest whole multiple of 640 x 480 that fits the window.
  function fit() {
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / Width,
                                                  window.innerHeight / Height)));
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

  // Sound may only start after a click or a key.
  let audio = null;
  let toneEnd = 0;
  function startAudio() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === "suspended") audio.resume();
  }
  document.addEventListener("mousedown", startAudio, true);
  document.addEventListener("keydown", startAudio, true);

  // A square wave after the tones still playing; frequencies below hearing are rests.
  function tone(frequency, duration) {
    if (!audio || audio.state !== "running" || !(duration > 0)) return;
    const start = Math.max(audio.currentTime, toneEnd);
    toneEnd = start + duration;
    if (frequency < 20 || frequency > 20000) return;
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = frequency;
    const gain = audio.createGain();
    gain.gain.value = 0.06;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + duration);
  }

  // The keyboard goes to the canvas; so does the right button.
  canvas.addEventListener("mousedown", () => {
    canvas.focus();
    if (lock.checked && document.pointerLockElement !== canvas && canvas.requestPointerLock)
      canvas.requestPointerLock();
  });
  stage.addEventListener("contextmenu", (e) => e.preventDefault());
  lock.addEventListener("change", () => {
    if (!lock.checked && document.pointerLockElement === canvas) document.exitPointerLock();
    canvas.focus();
  });

  function programEnded(message) {
    showArrow(false, 0, 0);
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    endedText.textContent = message === "" ? "Das Programm ist beendet."
                                           : "Das Programm ist abgebrochen: " + message;
    ended.hidden = false;
  }
  document.getElementById("restart").addEventListener("click", () => {
    ended.hidden = true;
    Module.anieditRestart = true;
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
      button.textContent = "Herunterladen";
      button.title = file.name + " herunterladen";
      button.addEventListener("click", () => download(file.name));
      item.append(name, size, button);
      fileList.append(item);
    }
    if (!folder.backed)
      setStatus("Dieser Browser beh\u00e4lt die Dateien nur, bis die Seite geschlossen wird.", true);
    else if (folder.error !== "")
      setStatus("Die Dateien konnten nicht im Browser gespeichert werden (" + folder.error + ").",
                true);
    else
      setStatus("Bereit.");
  }

  upload.addEventListener("change", async () => {
    const folder = Module.folder;
    for (const file of Array.from(upload.files)) {
      if (!/\.ani$/i.test(file.name)) {
        setStatus(file.name + " ist keine .ANI-Datei.", true);
        continue;
      }
      if (folder.list().some((f) => f.name === file.name) &&
          !window.confirm(file.name + " gibt es schon. Ersetzen?"))
        continue;
      folder.write(file.name, new Uint8Array(await file.arrayBuffer()));
    }
    upload.value = "";
    folder.persist();
    canvas.focus();
  });
  upload.disabled = true;

  window.Module = {
    page: {
      canvas: canvas,
      arrow: null,  // where the arrow shows, null while it is hidden
      showArrow: showArrow,
      tone: tone,
      programEnded: programEnded,
      filesChanged: filesChanged,
    },
    onRuntimeInitialized: () => canvas.focus(),
    onAbort: (what) => {
      programEnded(String(what));
      document.getElementById("restart").hidden = true;
      endedText.textContent += " \u2013 bitte die Seite neu laden.";
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
