// The readers of authored assets: game presets, theme presets, sprite collections, theme
// collections, effect templates and sound recipes. The first byte picks the reader, the rest is
// the file's content, placed in a scratch assets folder under the name that reader looks up.
// A bad asset may be rejected (with a log line), never crash the game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/effect_template.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sound_bank.h"
#include "shell/game_preset.h"
#include "themes/theme_asset_reader.h"
#include "themes/themes_collection.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tindlebox-fuzz-assets-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void place(const std::string& name, const std::string& content) {
  const fs::path file = scratch() / (name + ".json");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  tb::Log log([](tb::LogLevel, std::string_view) {});
  const int reader = data[0] % 6;
  switch (reader) {
    case 0:
      place("Games/x", content);
      break;
    case 1:
      place("Themes/Presets/x", content);
      break;
    case 2:
      place("Themes/Sprites/x", content);
      break;
    case 3:
      place("Themes/ThemesCollectionx", content);
      break;
    case 4:
      place("Effects/x", content);
      break;
    default:
      place("Sounds/x", content);
      break;
  }
  tb::Resources resources(scratch(), log);
  switch (reader) {
    case 0:
      (void)tb::GamePreset::Load(resources, "x", log);
      break;
    case 1:
      (void)tb::theme_assets::readThemePreset(resources, log, "x");
      break;
    case 2:
      (void)tb::theme_assets::readSpritesCollection(resources, log, "x");
      break;
    case 3:
      (void)tb::ThemesCollection::Load(resources, log, "Themes/ThemesCollectionx");
      break;
    case 4:
      (void)tb::EffectTemplate::Load(resources, "x", log);
      break;
    default: {
      tb::SoundBank sounds(resources, log);
      (void)sounds.clip("x");
      break;
    }
  }
  return 0;
}
