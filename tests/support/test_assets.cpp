/*
 * Copies the real assets into a temporary folder and then writes the test's catalog and presets
 * over the copy, which leaves the source folder as it was.
 */
#include "support/test_assets.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tb::test {

TestAssets::TestAssets(const std::vector<std::string>& catalog, const std::map<std::string, std::string>& presets) {
  namespace fs = std::filesystem;
  fs::copy(TB_ASSETS_DIR, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(dir_.path() / "Games" / "Catalog.json") << nlohmann::json{{"games", catalog}}.dump();
  for (const auto& [id, json] : presets) AddPreset(id, json);
}

// The catalog is not touched, so the id has to be listed there separately.
void TestAssets::AddPreset(const std::string& id, const std::string& json) const {
  std::ofstream(dir_.path() / "Games" / (id + ".json")) << json;
}

}  // namespace tb::test
