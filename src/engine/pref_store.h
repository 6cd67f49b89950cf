// The key/value preference store, backed by one SQLite file per player profile. The file is an
// interface other tools read: one table `prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`,
// integers stored as INTEGER and strings as TEXT. Every write is its own committed transaction
// (WAL journal), so a process killed at any moment leaves every write that returned.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tb {

class Log;

class PrefStore {
 public:
  // Opens (creating if needed) the store at `path`; ":memory:" gives a private in-memory store.
  // On failure the error is logged and an in-memory store is used, so the game still runs.
  PrefStore(const std::string& path, Log& log);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;

  // False when the file could not be opened and the store fell back to memory.
  bool persistent() const { return persistent_; }
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  bool persistent_ = false;
};

}  // namespace tb
