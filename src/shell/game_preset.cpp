#include "shell/game_preset.h"

#include "engine/log.h"
#include "engine/resources.h"

namespace tb {

std::optional<GamePreset> GamePreset::Load(Resources& resources, const std::string& id, Log& log) {
  auto doc = resources.json("Games/" + id);
  if (!doc || !doc->is_object()) {
    log.error("Game preset \"" + id + "\" is missing or not an object");
    return std::nullopt;
  }
  GamePreset p;
  p.id = id;
  p.title = doc->value("title", id);
  p.controller = doc->value("controller", std::string{});
  if (auto it = doc->find("price"); it != doc->end() && it->is_object()) {
    p.price.type = it->value("type", 0) == 1 ? PriceType::Ads : PriceType::Coins;
    p.price.value = it->value("value", 0);
  }
  if (auto it = doc->find("board"); it != doc->end()) p.board = BoardSettings::FromJson(*it);
  return p;
}

std::vector<GamePreset> GamePreset::LoadAll(Resources& resources, Log& log) {
  std::vector<GamePreset> out;
  auto catalog = resources.json("Games/Catalog");
  if (!catalog || !catalog->is_object() || !catalog->contains("games") || !(*catalog)["games"].is_array()) {
    log.error("Games/Catalog is missing or has no \"games\" list");
    return out;
  }
  for (const auto& id : (*catalog)["games"]) {
    if (!id.is_string()) continue;
    if (auto p = Load(resources, id.get<std::string>(), log)) out.push_back(std::move(*p));
  }
  return out;
}

}  // namespace tb
