// A game variant as authored in assets/Games: its id (the preset's name: save key, item id and
// the controller's node name), its title, price, which controller runs it and its board
// settings. The catalog "Games/Catalog" lists the games in paging order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/board_settings.h"
#include "themes/price.h"

namespace tb {

class Log;
class Resources;

struct GamePreset {
  std::string id;
  std::string title;
  std::string controller;
  Price price;
  BoardSettings board;

  static std::optional<GamePreset> Load(Resources& resources, const std::string& id, Log& log);
  // Every preset of the catalog that loads, in catalog order.
  static std::vector<GamePreset> LoadAll(Resources& resources, Log& log);
};

}  // namespace tb
