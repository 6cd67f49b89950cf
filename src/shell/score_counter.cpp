/*
 * Keeps a label in step with one number of the current game's state, through two layers of
 * signals: progress changes choose the state, and that state's own changes repaint the text. The
 * top score differs only in its Value override.
 */
#include "shell/score_counter.h"

#include <string>

#include "engine/node.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/top_score_counter.h"

namespace tb {

void ScoreCounter::start() {
  label = node().text();
  OnProgressUpdate();
  track(UserProgress::Current(context()).ProgressUpdate.connect([this] { OnProgressUpdate(); }));
}

void ScoreCounter::OnProgressUpdate() {
  auto& progress = UserProgress::Current(context());
  auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
  // The old state's signal is dropped before the pointer moves on, so a game no longer shown
  // cannot repaint the label.
  stateConnection_.disconnect();
  currentGameState = std::move(state);
  if (!currentGameState) return;  // a game that has stored nothing yet: keep the last text
  OnStateUpdate();
  stateConnection_ = currentGameState->StateUpdate.connect([this] { OnStateUpdate(); });
}

void ScoreCounter::OnStateUpdate() {
  if (label && currentGameState) label->text = std::to_string(Value());
}

std::int32_t ScoreCounter::Value() const { return currentGameState->Score(); }

void ScoreCounter::onDestroy() { stateConnection_.disconnect(); }

std::int32_t TopScoreCounter::Value() const { return currentGameState->TopScore(); }

}  // namespace tb
