// SDL's browser audio hands its AudioContext to emscripten's autoResumeAudioContext, which
// resumes it at the first touch, click or key (browsers keep sound off until then). Debian's
// emscripten predates that helper, so the web platform brings it. SDL also calls its mixing
// callback through emscripten's dynCall, which is linked only when something asks for it.
// tb_web_audio_support() is what the C++ side calls to have both linked in.
mergeInto(LibraryManager.library, {
  tb_web_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  tb_web_audio_support: function() {},

  $autoResumeAudioContext: function(context) {
    var events = ["keydown", "mousedown", "pointerdown", "pointerup", "touchend"];
    var resume = function() {
      if (context.state !== "suspended") return;
      context.resume().then(function() {
        if (context.state !== "running") return;
        events.forEach(function(type) { document.removeEventListener(type, resume, true); });
      }, function() {});
    };
    events.forEach(function(type) { document.addEventListener(type, resume, true); });
    resume();
  },
});
