// The browser's persistent storage for the save store: a folder of emscripten's file system kept
// in IndexedDB. Its files are read from IndexedDB once, before the game starts, and written back
// whenever a file in it has changed — at the end of the frame whose moves stored something, so
// the copy in IndexedDB is always one that a finished store write left (never half a
// transaction). When IndexedDB is missing or refuses (a private window, a full quota) the state
// says so, and the page shows a note.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tb {

class BrowserStorage {
 public:
  static constexpr const char* kFolder = "/saves";

  // Mounts the folder and loads its files; `ready` is called once from the browser's event loop
  // with true when they are in place, false (and the reason) when IndexedDB cannot be used. Only
  // one storage exists per page: emscripten's file system is the page's.
  static void Open(std::function<void(bool ok, const std::string& error)> ready);

  // The file to watch: a write to it (or its journal) is written through to IndexedDB.
  explicit BrowserStorage(std::filesystem::path file);

  // Starts a write-back when the watched file changed since the last one. Cheap when nothing
  // changed: one stat of a file in memory.
  void SyncIfChanged();
  // Starts a write-back now (the page is being hidden or closed).
  void SyncNow();

 private:
  std::filesystem::path file_;
  long long lastStamp_ = -1;
};

}  // namespace tb
