// The key/value preference store, backed by one SQLite file per player profile. The file is an
// interface other tools read: one table `prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`,
// integers stored as INTEGER and strings as TEXT. Every write is its own committed transaction
// (WAL journal), so a process killed at any moment leaves every write that returned.
//
// A key holds one value of one type: reading it as the other type (getInt of a text, getString of
// an integer) gives the default, as does a missing key; hasKey is true for either type.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tb {

class Log;

class PrefStore {
 public:
  // Opens (creating the file and its folder if needed) the store at `path`; ":memory:" (or an
  // empty path) gives a private in-memory store. When the file cannot be opened or is not a
  // preference store, the error is logged and an in-memory store is used, so the game still
  // runs; the file itself is left untouched.
  PrefStore(const std::string& path, Log& log);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;

  // True when the values live in a file and outlast the process; false for an in-memory store,
  // whether asked for or fallen back to.
  bool persistent() const { return persistent_; }
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  bool persistent_ = false;
};

}  // namespace tb
