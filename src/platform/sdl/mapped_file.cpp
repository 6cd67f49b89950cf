/*
 * Maps a whole regular file read-only for the object's lifetime: the constructor ends with either
 * data_ and size_ set or error_ filled, and the destructor unmaps only in the first case.
 */
#include "platform/sdl/mapped_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <sys/mman.h>
#include <sys/stat.h>

namespace tb {

MappedFile::MappedFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error_ = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode) || info.st_size <= 0) {
    // mmap refuses a zero length, so empty files are turned away here, along with folders and
    // devices.
    error_ = "not a file with anything in it";
  } else {
    void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      error_ = std::strerror(errno);
    } else {
      data_ = mapped;
      size_ = static_cast<std::size_t>(info.st_size);
    }
  }
  ::close(fd);  // the mapping keeps the file's pages without the descriptor
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace tb
