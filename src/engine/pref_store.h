// The key/value preference store, backed by one SQLite file per player profile. The file is an
// interface other tools read: one table `prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`,
// integers stored as INTEGER and strings as TEXT. Every write is its own committed transaction
// (WAL journal), so a process killed at any moment leaves every write that went through, unless
// it is made inside a Batch: then it goes to the file together with the batch's other writes.
// A write of the value already stored writes nothing.
//
// A key holds one value of one type: reading it as the other type (getInt of a text, getString of
// an integer) gives the default, as does a missing key; hasKey is true for any type.
//
// The store never costs the player a save and never holds up a frame:
// - A write that cannot go through now (another program holds the file locked, the disk is full)
//   waits a few milliseconds at most, is kept, read back as if written, and tried again by
//   retryPending() (the world calls it twice a second), all kept writes in one transaction;
//   writes made meanwhile join them without waiting. The player is told once when saving keeps
//   failing.
// - A file that can be read but not written is opened read-only: the saves are shown, changes
//   live for this run only, and the player is told once.
// - A damaged file is moved aside, untouched, under "<name>.damaged" (numbered when that exists),
//   the player is told, and a fresh store starts in its place.
// - What still cannot be written when the store closes goes to a journal beside the file (see
//   pref_journal.h), which the next open writes first; the player is told only when even the
//   journal cannot be written.
// - One file has one user: while another process has the store open (another copy of the game),
//   the file is not read or written at all (see store_lock.h) and inUse() says so.
// - The journal is copied back into the file (a checkpoint) only when asked, when the game is at
//   rest, never inside a write: that copy can take longer than a frame.
// What the player should be told is collected as notices for the screen to show.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Log;

class PrefStore {
 public:
  enum class ValueType { Missing, Integer, Text, Other };

  // Consecutive failed attempts at writing after which the player is told that saving fails.
  static constexpr int kFailuresBeforeNotice = 5;
  // Journal pages after which a checkpoint runs even while the game is busy, so a game that never
  // rests cannot grow the journal without bound (SQLite's own limit).
  static constexpr int kMostJournalPages = 1000;
  // Journal pages worth copying back when the game rests. A checkpoint flushes the disk twice,
  // more than the move that wrote the pages did; done at every rest it tripled a move's flushes,
  // so it waits until some moves' worth (about a quarter of a megabyte) has gathered.
  static constexpr int kRestCheckpointPages = 64;

  // Every write made while a batch lives waits and reaches the file with the others, in one
  // transaction, when the outermost batch ends: a kill leaves all of them or none. Reads see
  // the writes at once. Batches nest; the kept-writes retry waits for the outermost one too.
  class Batch {
   public:
    explicit Batch(PrefStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefStore& store_;
  };

  // Opens (creating the file and its folder if needed) the store at `path`, a plain file path
  // (a name like "file:x" is a file of that name, not an SQLite URI); ":memory:" (or an empty
  // path) gives a private in-memory store. When the file cannot be opened or is not a
  // preference store, the error is logged and an in-memory store is used, so the game still
  // runs; the file itself is left untouched.
  PrefStore(const std::string& path, Log& log);
  // Finishes (see finish()).
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  // What is stored under `key`: Other is a real number or a blob some other tool wrote.
  ValueType typeOf(std::string_view key) const;
  // Copies the value under `from`, whatever its type, to `to`. False when `from` is missing.
  bool copyValue(std::string_view from, std::string_view to);
  // Whether both keys hold a value of one type with the same content (false when one is missing).
  bool sameValue(std::string_view a, std::string_view b) const;

  // Tries again to write what could not be written yet; cheap when nothing waits.
  void retryPending();
  // Writes made but not yet in the file (always 0 for an in-memory store).
  std::size_t pendingWrites() const;
  // For the app as it closes: tries a last time, waiting longer, to write what is still kept,
  // and journals what still cannot be written. False when even the journal failed: those changes
  // are lost, and a notice says so. Writes made afterwards are handled by the next call (the
  // destructor makes one).
  bool finish();
  // Pages of the journal not yet copied into the file.
  int journalPages() const;
  // Copies the journal into the file as far as no reader holds it back; for a moment when the
  // game is at rest (it may take several milliseconds) and before the store closes.
  void checkpoint();
  // Runs after every transaction that reached the file: tests stop the process there.
  void onCommit(std::function<void()> hook);

  // True when the values live in a file and outlast the process; false for an in-memory store,
  // whether asked for or fallen back to, and for a read-only file.
  bool persistent() const { return persistent_; }
  // The saves come from a file that cannot be written: changes are kept for this run only.
  bool readOnly() const { return readOnly_; }
  const std::string& path() const { return path_; }
  // Another copy of the game holds the file: nothing of it was read or written, and this run
  // has an empty in-memory store.
  bool inUse() const { return inUse_; }

  // What the player should be told about the saves, each said once; taking them clears them.
  std::vector<std::string> takeNotices();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  bool persistent_ = false;
  bool readOnly_ = false;
  bool inUse_ = false;
};

}  // namespace tb
