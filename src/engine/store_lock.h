// Keeps a second copy of the game off a store the first one is using: two copies writing one
// file would each overwrite the other's progress without a word. The lock is an flock on
// "<store>.lock" beside the file, held for as long as this object lives. The kernel lets go of
// it when the process ends in any way, so a killed game never leaves a stale lock; the lock file
// itself stays (removing it would let a third copy lock a new file while the second holds the
// old one).
#pragma once

#include <string>

namespace tb {

class StoreLock {
 public:
  enum class State {
    Unlocked,     // nothing asked for yet (an in-memory store)
    Held,         // this process holds the store
    InUse,        // another process holds it
    Unavailable,  // no lock file could be opened (a read-only folder): the store goes unguarded
  };

  StoreLock() = default;
  // Tries once, without waiting, to lock the store file `storePath`.
  explicit StoreLock(const std::string& storePath);
  ~StoreLock();
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  State state() const { return state_; }
  // Why the lock is Unavailable, for the log.
  const std::string& error() const { return error_; }

  static std::string PathFor(const std::string& storePath) { return storePath + ".lock"; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string error_;
};

}  // namespace tb
