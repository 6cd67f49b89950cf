#include "shell/game_preset.h"

#include <type_traits>

#include "engine/log.h"
#include "engine/resources.h"

namespace tb {
namespace {

// A member of the expected type, else the fallback: a slip in an authored preset costs that
// member, not the start of the game.
template <class T>
T member(const nlohmann::ordered_json& object, const char* key, T fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->template get<std::string>() : fallback;
  } else {
    return it->is_number_integer() ? it->template get<T>() : fallback;
  }
}

}  // namespace

std::optional<GamePreset> GamePreset::Load(Resources& resources, const std::string& id, Log& log) {
  auto doc = resources.json("Games/" + id);
  if (!doc || !doc->is_object()) {
    log.error("Game preset \"" + id + "\" is missing or not an object");
    return std::nullopt;
  }
  GamePreset p;
  p.id = id;
  p.title = member(*doc, "title", id);
  p.controller = member(*doc, "controller", std::string{});
  // Read with the same reader as the themes' prices. A game without a price is free; a price that
  // is there but cannot be read never turns a paid game into a free one, so that preset is left
  // out (its saved state stays in the store untouched).
  if (const auto price = doc->find("price"); price != doc->end()) {
    const auto parsed = priceFromJson(*price);
    if (!parsed) {
      log.error("Game preset \"" + id +
                R"(" has no readable "price" ({"type": "Coins"|"Ads", "value": integer}); left out)");
      return std::nullopt;
    }
    p.price = *parsed;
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
