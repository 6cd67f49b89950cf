/*
 * Keeps the definitions in a vector, in the order their controllers were first added, and searches
 * it linearly by controller name.
 */
#include "core/game_registry.h"

#include <algorithm>

#include "engine/context.h"

namespace tb {

GameRegistry& GameRegistry::Of(Context& context) { return context.service<GameRegistry>(); }

void GameRegistry::Add(GameDefinition definition) {
  auto it = std::find_if(games_.begin(), games_.end(),
                         [&](const GameDefinition& g) { return g.controller == definition.controller; });
  if (it != games_.end()) {
    *it = std::move(definition);
  } else {
    games_.push_back(std::move(definition));
  }
}

const GameDefinition* GameRegistry::Find(const std::string& controller) const {
  auto it = std::find_if(games_.begin(), games_.end(),
                         [&](const GameDefinition& g) { return g.controller == controller; });
  // Points into the vector: a later Add may reallocate it or overwrite the entry, so don't hold
  // the pointer across one.
  return it != games_.end() ? &*it : nullptr;
}

}  // namespace tb
