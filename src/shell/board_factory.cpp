#include "shell/board_factory.h"

#include "engine/context.h"
#include "engine/node.h"
#include "games/dad11/dad11_board.h"
#include "games/dad11/game_controller_get11.h"
#include "shell/game_preset.h"

namespace tb {

BaseGameController* CreateBoard(Node& parent, const GamePreset& preset) {
  if (preset.controller == "GameController_Get11") return &BuildGet11Board(parent, preset.id, preset.board);
  parent.context().log().error("Game \"" + preset.id + "\" names an unknown controller \"" +
                               preset.controller + "\"");
  return nullptr;
}

}  // namespace tb
