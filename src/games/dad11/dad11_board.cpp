/*
 * Assembles a playable board under a parent node: the common view first, then the controller on
 * the view's root with its settings, then the sound and the cursor. The returned controller is a
 * behaviour of that root node, so callers only borrow it.
 */
#include "games/dad11/dad11_board.h"

#include "core/board_cursor.h"
#include "core/board_view.h"
#include "engine/context.h"
#include "engine/node.h"
#include "games/dad11/game_controller_get11.h"
#include "sound/play_sfx.h"

namespace tb {

GameController_Get11& BuildGet11Board(Node& parent, const std::string& gameId,
                                      const BoardSettings& settings) {
  BoardView view = BuildBoardView(parent, gameId, settings.bricksCount);
  auto& controller = view.root->addBehaviour<GameController_Get11>();
  controller.bricksCount = settings.bricksCount;
  controller.fieldTransform = view.field;
  controller.coinProbability = settings.coinProbability;
  controller.fieldAnimator = view.fieldAnimator;
  controller.brickTemplate = settings.brick;
  // The cell size replaces whatever size settings.brick carried.
  const Vec2 cell = controller.GetBrickSize();
  controller.brickTemplate.size = cell;

  Node& sfxNode = view.root->createChild("MergingSfx");
  // Settings without a "merging" entry fall back to the clip "merge".
  auto it = settings.sounds.find("merging");
  AudioSource source{parent.context().sounds().clip(it != settings.sounds.end() ? it->second : "merge")};
  auto& merging = sfxNode.addBehaviour<PlaySfx>(std::move(source), 0.94f, 1.08f, /*playOnAwake=*/false);
  controller.mergingSfx = &merging;
  view.root->addBehaviour<BoardCursor>(controller);
  return controller;
}

}  // namespace tb
