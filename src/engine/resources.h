// The asset catalog. At start every file under the assets folder is listed under its name: its
// path relative to the folder, with '/' separators and without the extension
// ("Themes/ThemesCollectiondad11"). Loading looks the name up in that list and never joins it
// into a path, so a stored or typed name ("../x", "/etc/passwd") cannot reach any other file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb {

class Log;

class Resources {
 public:
  Resources(std::filesystem::path assetsDir, Log& log);

  bool has(std::string_view name) const;
  // The file's bytes, or none when the name is not in the catalog or the file cannot be read.
  std::optional<std::string> text(std::string_view name) const;
  // The parsed JSON document; none (and a log line) when absent or malformed.
  std::optional<nlohmann::ordered_json> json(std::string_view name) const;
  // Where the catalog found the file (for backends that open files themselves, e.g. fonts).
  std::optional<std::filesystem::path> filePath(std::string_view name) const;
  // Every catalogued name starting with `prefix`, in sorted order.
  std::vector<std::string> names(std::string_view prefix = {}) const;
  const std::filesystem::path& directory() const { return dir_; }

 private:
  std::filesystem::path dir_;
  Log& log_;
  std::map<std::string, std::filesystem::path, std::less<>> catalog_;
};

}  // namespace tb
