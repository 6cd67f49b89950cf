/*
 * Tries three sources in turn. Only the folder beside the binary is checked on disk; the variable
 * and TB_ASSETS_DIR are returned as they stand.
 */
#include "app/assets_directory.h"

#include <cstdlib>
#include <system_error>

namespace tb {

std::filesystem::path InstalledAssetsFor(const std::filesystem::path& executable) {
  return executable.parent_path().parent_path() / "share" / "tindlebox" / "assets";
}

std::string AssetsDirectory() {
  // A variable set to nothing counts as unset.
  if (const char* dir = std::getenv("TINDLEBOX_ASSETS"); dir && *dir) return dir;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = InstalledAssetsFor(self);
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return TB_ASSETS_DIR;
}

}  // namespace tb
