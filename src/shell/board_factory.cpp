/*
 * Finds the game registered under the preset's controller name, lets it check the board settings,
 * and only then has it build the board under `parent`.
 */
#include "shell/board_factory.h"

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/node.h"
#include "shell/game_preset.h"

namespace tb {

BaseGameController* CreateBoard(Node& parent, const GamePreset& preset) {
  const GameDefinition* game = GameRegistry::Of(parent.context()).Find(preset.controller);
  if (!game || !game->build) {
    parent.context().log().error("Game \"" + preset.id + "\" names an unknown controller \"" +
                                 preset.controller + "\"");
    return nullptr;
  }
  if (game->presetProblem) {
    // An empty answer means the preset is accepted; a game without this check goes straight to
    // `build`.
    if (const std::string why = game->presetProblem(preset.board); !why.empty()) {
      parent.context().log().error("Game \"" + preset.id + "\" cannot be played with its preset: " + why);
      return nullptr;
    }
  }
  return &game->build(parent, preset.id, preset.board);
}

}  // namespace tb
