#include "engine/store_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <sys/file.h>

namespace tb {

StoreLock::StoreLock(const std::string& storePath) {
  const std::string path = PathFor(storePath);
  // Close-on-exec: a program the game starts (the browser for a link) must not inherit the lock
  // and hold the saves after the game has gone.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file another user made, or one in a folder we may only read: a shared read is enough
  // to take the lock on it.
  if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    state_ = State::Unavailable;
    error_ = std::strerror(errno);
    return;
  }
  int rc = 0;
  do {
    rc = flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
  } else {
    // A file system without locks: nothing to guard with, as in a read-only folder.
    state_ = State::Unavailable;
    error_ = std::strerror(errno);
  }
  if (state_ != State::Held) {
    close(fd_);
    fd_ = -1;
  }
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) close(fd_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unlocked)),
      error_(std::move(other.error_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unlocked);
    error_ = std::move(other.error_);
  }
  return *this;
}

}  // namespace tb
