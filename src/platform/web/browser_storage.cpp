#include "platform/web/browser_storage.h"

#include <emscripten.h>
#include <utility>

#include <sys/stat.h>

namespace tb {
namespace {

// The one pending `Open` callback (the file system, like the page, exists once).
std::function<void(bool, const std::string&)>& ReadyCallback() {
  static std::function<void(bool, const std::string&)> callback;
  return callback;
}

// Mounts IndexedDB at `folder` and loads it. Emscripten's syncfs reads the files' contents only
// after IndexedDB answers, so two write-backs must never overlap: one runs at a time, and a
// request during it runs once more after it.
// clang-format off
EM_JS(void, tb_storage_open, (const char* folder), {
  var path = UTF8ToString(folder);
  var done = function(error) {
    var text = error ? String(error.message || error) : "";
    var length = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(length);
    stringToUTF8(text, buffer, length);
    _tb_storage_opened(error ? 0 : 1, buffer);
    _free(buffer);
  };
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser keeps no IndexedDB here");
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    done(e);
    return;
  }
  Module.tindleboxSync = { running: false, again: false, failed: false };
  FS.syncfs(true, function(error) { done(error); });
});
// clang-format on

// clang-format off
EM_JS(void, tb_storage_sync, (), {
  var state = Module.tindleboxSync;
  if (!state) return;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  FS.syncfs(false, function(error) {
    state.running = false;
    if (error && !state.failed) {
      state.failed = true;
      if (Module.tindleboxNote) {
        Module.tindleboxNote("Progress could not be saved in this browser (" +
                             (error.message || error) + "). It is kept until the page closes.");
      }
      console.warn("Tindlebox: saving to IndexedDB failed:", error);
    }
    if (state.again) {
      state.again = false;
      _tb_storage_sync_now();
    }
  });
});
// clang-format on

// Modification time and size of a file in the in-memory file system, or -1 when it is absent.
long long Stamp(const std::filesystem::path& file) {
  struct stat s {};
  if (stat(file.c_str(), &s) != 0) return -1;
  return static_cast<long long>(s.st_mtim.tv_sec) * 1000000000LL + s.st_mtim.tv_nsec + s.st_size;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tb_storage_opened(int ok, const char* error) {
  auto ready = std::exchange(ReadyCallback(), nullptr);
  if (ready) ready(ok != 0, error ? error : "");
}
EMSCRIPTEN_KEEPALIVE void tb_storage_sync_now() { tb_storage_sync(); }
}

void BrowserStorage::Open(std::function<void(bool, const std::string&)> ready) {
  ReadyCallback() = std::move(ready);
  tb_storage_open(kFolder);
}

BrowserStorage::BrowserStorage(std::filesystem::path file)
    : file_(std::move(file)), lastStamp_(Stamp(file_)) {}

void BrowserStorage::SyncIfChanged() {
  // A rollback journal lives only inside a write, so the store file alone tells of a change.
  const long long stamp = Stamp(file_);
  if (stamp == lastStamp_) return;
  lastStamp_ = stamp;
  tb_storage_sync();
}

void BrowserStorage::SyncNow() {
  lastStamp_ = Stamp(file_);
  tb_storage_sync();
}

}  // namespace tb
