// A file mapped read-only into memory: its bytes are read from the page cache as they are
// touched, and only the pages touched count towards the process's memory. Fonts are opened from
// such a mapping, since a font file opened by path is read in thousands of small seeks and reads,
// and a large font is mostly glyphs that a screen never shows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tb {

class MappedFile {
 public:
  // An empty mapping, with error() saying why, when the file cannot be opened or mapped.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  std::size_t size() const { return size_; }
  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::string error_;
};

}  // namespace tb
