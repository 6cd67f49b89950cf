// A small asset folder written by a test: theme presets, collections and sprite collections,
// and a context whose catalog is that folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/context.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace tb::test {

using Json = nlohmann::ordered_json;

// A complete, valid theme whose colours all start with `shade` ("#10", "#20", …), so a test can
// tell themes apart by any colour.
inline Json themeJson(const std::string& shade = "#10", int price = 0) {
  return Json{{"price", {{"type", "Coins"}, {"value", price}}},
              {"label", {{"labelType", "Text"}}},
              {"labelColors", {shade + "0001", shade + "0002"}},
              {"spriteColors", {shade + "0101", shade + "0102", shade + "0103"}},
              {"buttonColors", {shade + "0201", shade + "0202", shade + "0203", shade + "0204"}},
              {"emptyColor", shade + "0301"},
              {"fieldColor", shade + "0401"},
              {"text", shade + "0501"},
              {"backgroundColor", shade + "0601"},
              {"backgroundSprite", "Backgrounds/" + shade.substr(1)}};
}

class ThemeAssets {
 public:
  void write(const std::string& relative, const std::string& body) const {
    const auto path = dir_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << body;
  }
  void preset(const std::string& id, const Json& theme) const {
    write("Themes/Presets/" + id + ".json", theme.dump());
  }
  void collection(const std::string& gameId, const std::vector<std::string>& ids) const {
    write("Themes/ThemesCollection" + gameId + ".json", Json{{"themes", ids}}.dump());
  }
  void sprites(const std::string& name, const std::vector<std::string>& pictures) const {
    write("Themes/Sprites/" + name + ".json", Json{{"sprites", pictures}}.dump());
  }

  // The catalog is listed when the context is made, so write the files first.
  std::unique_ptr<Context> context() const {
    ContextOptions options = testOptions();
    options.assetsDir = dir_.path();
    return std::make_unique<Context>(options);
  }

 private:
  TempDir dir_;
};

}  // namespace tb::test
