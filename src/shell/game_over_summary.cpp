/*
 * Each time the card is enabled, fills in the score from the current game's saved state and then
 * places the card using the live board's panel.
 */
#include "shell/game_over_summary.h"

#include <algorithm>
#include <string>

#include "core/base_game_controller.h"
#include "core/board_view.h"
#include "engine/animator.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"

namespace tb {

void GameOverSummary::onEnable() {
  ShowScore();
  PlaceUnderBoard();
}

void GameOverSummary::ShowScore() {
  auto& progress = UserProgress::Current(context());
  const auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
  // A score of 0 is not announced as a best, even when the top score is also 0.
  newBest_.setActive(state && state->Score() > 0 && state->Score() >= state->TopScore());
  if (!state) return;
  if (Text* text = finalScore_.text()) text->text = std::to_string(state->Score());
}

void GameOverSummary::PlaceUnderBoard() {
  if (!lowestBottom_) return;
  Node* stage = node().parent();
  Node* boardNode = world().find(UserProgress::Current(context()).CurrentGameId());
  auto* board = boardNode ? boardNode->getBehaviour<BaseGameController>() : nullptr;
  if (!stage || !board || !board->fieldAnimator) return;
  // The board's panel is centred on the stage and shrinks about its centre.
  const Node& panel = board->fieldAnimator->node();
  // Measured from the stage's centre with y up, hence negative: a panel 600 high shrunk to 0.8
  // would end at -240.
  const float boardBottom = -panel.rect().sizeDelta.y * kMiddleBoardScale / 2;
  const float height = node().rect().sizeDelta.y;
  const float stageCentreY = stage->worldPosition().y;
  // Turns the limit on the card's lower edge, given in canvas units, into a limit on its centre
  // relative to the stage.
  const float lowestCentre = *lowestBottom_ - stageCentreY + height / 2;
  RectTransform& r = node().rect();
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.pivot = {0.5f, 0.5f};
  // The higher centre wins. With the board ending at -240 and a card 120 high, the wanted centre
  // is -310; a limit of -280 would lift the card to overlap the board by 20.
  r.anchoredPosition = {0, std::max(boardBottom - kGap - height / 2, lowestCentre)};
}

}  // namespace tb
