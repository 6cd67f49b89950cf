#include "engine/resources.h"

#include <fstream>
#include <sstream>

#include "engine/json_record.h"
#include "engine/log.h"

namespace tb {

Resources::Resources(std::filesystem::path assetsDir, Log& log) : dir_(std::move(assetsDir)), log_(log) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir_, ec)) {
    log_.warning("Resources: no assets folder at " + dir_.string());
    return;
  }
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Lexically, not through symlinks: a linked file must not be listed as "../something".
    auto relative = it->path().lexically_relative(dir_);
    relative.replace_extension();
    // Two files that differ only in their extension would share a name; the first one found
    // wins, and the other is reported so the clash is fixed in the assets.
    if (auto [at, added] = catalog_.emplace(relative.generic_string(), it->path()); !added) {
      log_.warning("Resources: " + it->path().string() + " has the same name as " + at->second.string() +
                   "; ignored");
    }
  }
}

bool Resources::has(std::string_view name) const { return catalog_.find(name) != catalog_.end(); }

std::optional<std::filesystem::path> Resources::filePath(std::string_view name) const {
  auto it = catalog_.find(name);
  if (it == catalog_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Resources::text(std::string_view name) const {
  auto path = filePath(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    log_.error("Resources: cannot read " + path->string());
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<nlohmann::ordered_json> Resources::json(std::string_view name) const {
  auto body = text(name);
  if (!body) return std::nullopt;
  auto doc = parseJsonText(*body);
  if (doc.is_discarded()) {
    log_.error("Resources: " + std::string(name) + " is not valid JSON (or nests deeper than " +
               std::to_string(kMaxJsonDepth) + " levels)");
    return std::nullopt;
  }
  return doc;
}

std::vector<std::string> Resources::names(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& [name, path] : catalog_) {
    if (name.starts_with(prefix)) out.push_back(name);
  }
  return out;
}

}  // namespace tb
