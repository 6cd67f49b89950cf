/*
 * Calls the hooks that the page's script keeps on `Module` and works out the language the page
 * asks for. A missing note hook falls back to the console, while a missing first-frame hook is
 * ignored.
 */
#include "platform/web/web_page.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace tb {
namespace {

// clang-format off
EM_JS(void, tb_page_note, (const char* text), {
  var message = UTF8ToString(text);
  if (Module.tindleboxNote) Module.tindleboxNote(message); else console.warn(message);
});
// clang-format on

// clang-format off
EM_JS(void, tb_page_first_frame, (), {
  if (Module.tindleboxFirstFrame) Module.tindleboxFirstFrame();
});
// clang-format on

// Returns a string the caller frees.
// clang-format off
EM_JS(char*, tb_page_language, (), {
  var names = { en: "English", de: "German", fr: "French", pt: "Brazilian", nl: "Dutch", es: "Spanish",
                it: "Italian", hi: "Hindi" };
  var known = Object.values(names);
  var asked = new URLSearchParams(location.search).get("lang") || "";
  var found = "";
  if (known.indexOf(asked) >= 0) {
    // Only a full name from the table counts: `?lang=German` is taken, but `?lang=de` falls
    // through to the browser's list.
    found = asked;
  } else {
    var codes = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    // The first preferred language with a known two-letter prefix wins, so "pt-PT" gives
    // "Brazilian".
    for (var i = 0; i < codes.length && !found; ++i) found = names[String(codes[i]).slice(0, 2).toLowerCase()] || "";
  }
  var length = lengthBytesUTF8(found) + 1;
  var buffer = _malloc(length);
  stringToUTF8(found, buffer, length);
  return buffer;
});
// clang-format on

// clang-format off
EM_JS(int, tb_page_saves_in_use, (), {
  return Module.tindleboxSavesInUse ? 1 : 0;
});
// clang-format on

}  // namespace

void ShowPageNote(const std::string& text) { tb_page_note(text.c_str()); }

void MarkFirstFrame() { tb_page_first_frame(); }

std::string PageLanguage() {
  // The script allocated this buffer with `_malloc`, so it is released with `free`, after the
  // return value has copied the text.
  std::unique_ptr<char, decltype(&std::free)> name(tb_page_language(), &std::free);
  return name ? std::string(name.get()) : std::string();
}

bool PageSavesInUse() { return tb_page_saves_in_use() != 0; }

}  // namespace tb
