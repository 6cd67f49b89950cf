// The page around the game's canvas: it hands emscripten the canvas, turns the game's log into
// console lines of the right kind, shows the game's notes to the player, keeps the page itself
// from scrolling or zooming, installs the service worker that lets the game start offline, and
// keeps a second tab off the saves the first one is playing on.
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

  // What tests and the curious can read: when the first frame was drawn, the notes shown, and
  // whether another tab had the saves.
  window.tindlebox = { firstFrameMs: null, notes: [], savesInUse: false };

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

  function loadGame() {
    var script = document.createElement("script");
    script.src = "tindlebox.js";
    script.async = true;
    document.body.appendChild(script);
  }

  // Two tabs on one store would each overwrite the other's progress. The first tab takes a lock
  // and keeps it until the page goes (the browser lets go of it then, however the tab ends); a
  // later tab finds it taken and the game only says that it is open elsewhere, without opening
  // the saves. A reloaded page may ask while its old self is still letting go, so the lock gets
  // a moment before the saves count as taken. A browser without Web Locks plays as before.
  var LOCK_WAIT_MS = 1500;
  if (navigator.locks && navigator.locks.request && window.AbortController) {
    var waiting = new AbortController();
    var timer = setTimeout(function () { waiting.abort(); }, LOCK_WAIT_MS);
    navigator.locks.request("tindlebox-saves", { signal: waiting.signal }, function () {
      clearTimeout(timer);
      loadGame();
      return new Promise(function () {});  // held for the life of the page
    }).catch(function (error) {
      if (error && error.name === "AbortError") {
        window.tindlebox.savesInUse = true;
        window.Module.tindleboxSavesInUse = true;
      } else {
        console.warn("Tindlebox: cannot tell whether another tab has the saves (" + error + ")");
      }
      loadGame();
    });
  } else {
    console.warn("Tindlebox: this browser cannot keep a second tab off the saves");
    loadGame();
  }

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("Tindlebox: no offline start (" + error + ")");
      });
    });
  }
})();
