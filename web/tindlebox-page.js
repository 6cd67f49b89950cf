// The page around the game's canvas: it hands emscripten the canvas, turns the game's log into
// console lines of the right kind, shows the game's notes to the player, keeps the page itself
// from scrolling or zooming, and installs the service worker that lets the game start offline.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
  var note = document.getElementById("note");

  function showNote(text) {
    note.querySelector("span").textContent = text;
    note.hidden = false;
  }
  note.querySelector("button").addEventListener("click", function () { note.hidden = true; });

  // What tests and the curious can read: when the first frame was drawn, and the notes shown.
  window.tindlebox = { firstFrameMs: null, notes: [] };

  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    // The game's log writes "error: " and "warning: " before such lines.
    printErr: function (line) {
      if (/^error: /.test(line)) console.error(line);
      else if (/^warning: /.test(line)) console.warn(line);
      else console.log(line);
    },
    setStatus: function (text) {
      if (!window.tindlebox.firstFrameMs) status.textContent = text ? text.replace(/\(.*\)/, "").trim() || "Loading…" : "Loading…";
    },
    tindleboxNote: function (text) {
      window.tindlebox.notes.push(text);
      showNote(text);
    },
    tindleboxFirstFrame: function () {
      window.tindlebox.firstFrameMs = performance.now();
      status.hidden = true;
    },
    onAbort: function (what) {
      status.hidden = true;
      showNote("The game stopped: " + what + ". Reload the page to play again.");
    },
  };

  window.addEventListener("error", function (event) {
    status.hidden = true;
    showNote("The game could not load: " + (event.message || "a script failed") + ".");
  });

  // No page scrolling, pull-to-refresh or pinch zoom while playing.
  ["touchmove", "gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, { passive: false });
  });

  // A write to the saves is on its way to storage at the end of its frame; when the page is being
  // hidden or closed, start one more so that nothing waits for a frame that will not come.
  function flushSaves() {
    if (window.Module._tb_storage_sync_now && window.Module.tindleboxSync) window.Module._tb_storage_sync_now();
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flushSaves();
  });
  window.addEventListener("pagehide", flushSaves);

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("Tindlebox: no offline start (" + error + ")");
      });
    });
  }
})();
