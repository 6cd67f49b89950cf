// A file's bytes as a string, empty when it cannot be read: for tests that check a file was left
// exactly as it was.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tb::test {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tb::test
