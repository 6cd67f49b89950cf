#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "core/base_game_controller.h"
#include "core/board_game.h"
#include "core/game_registry.h"
#include "core/game_stats.h"
#include "engine/json_record.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/lang_resolver.h"
#include "shell/screen_rects.h"
#include "shell/visible_texts.h"
#include "themes/theme_controller.h"
#include "themes/theme_preset.h"

namespace tb {
namespace {

// The shown game's figures as its statistics card shows them: the record's members, the average
// of the finished games, the best score, the score of the game in progress (null when it is over)
// and the chart's bars, oldest first.
nlohmann::ordered_json StatsJson(const BoardGame* board, const GameState* state) {
  const GameStats stats = board && board->Started() ? board->Stats() : GameStats{};
  nlohmann::ordered_json j = toJson(stats);
  j["average"] = stats.AverageScore();
  j["bestScore"] = state ? state->TopScore() : 0;
  j["inProgress"] = state && !state->IsGameOver() ? nlohmann::ordered_json(state->Score()) : nullptr;
  j["chart"] = stats.lastScores;
  return j;
}

}  // namespace

std::string DumpState(Application& app) {
  Context& ctx = app.context();
  auto& progress = UserProgress::Current(ctx);
  const BaseGameController* board = app.screen().CurrentBoard();
  nlohmann::ordered_json j;
  j["game"] = progress.CurrentGameId();
  j["columns"] = board ? board->bricksCount.x : 0;
  j["rows"] = board ? board->bricksCount.y : 0;
  j["board"] = board ? board->SavedBoard() : std::vector<int>{};
  auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
  j["score"] = state ? state->Score() : 0;
  j["topScore"] = state ? state->TopScore() : 0;
  j["coins"] = progress.Coins();
  j["busy"] = board ? board->IsAnimating() : false;
  // Steps of the undo history there are to take back and to bring back.
  const auto* steps = dynamic_cast<const BoardGame*>(board);
  j["undo"] = steps ? steps->UndoCount() : 0;
  j["redo"] = steps ? steps->RedoCount() : 0;
  j["stats"] = StatsJson(steps, state.get());
  j["gameOver"] = app.screen().GameOverShown();
  j["locked"] = app.screen().Locked();
  j["timeScale"] = ctx.clock().timeScale();
  const auto& theme = ThemeController::Instance(ctx).CurrentTheme();
  j["theme"] = theme ? theme->name : std::string{};
  j["language"] = LangResolver::Instance(ctx).Language();
  j["frame"] = ctx.clock().frameCount();
  // What the shown game adds of its own (its piece, its figures, ...).
  if (const GamePreset* preset = app.screen().CurrentPreset(); board && preset) {
    if (const GameDefinition* game = GameRegistry::Of(ctx).Find(preset->controller); game && game->dump) {
      game->dump(*board, j);
    }
  }
  j["texts"] = VisibleTexts(app.world());
  j["themes"] = nlohmann::ordered_json::array();
  for (const auto& t : ThemeController::Instance(ctx).GetThemes()) {
    const bool owned = t->price.value == 0 || progress.IsItemPurchased(t->name);
    j["themes"].push_back({{"name", t->name}, {"available", owned && !t->broken_}});
  }
  // Where the board, the controls and the cards are, so a script can check what overlaps.
  j["layout"] = ToJson(MeasureScreen(app.world(), board ? &board->node() : nullptr));
  // Stored and typed texts (the language name, a theme name) and texts converted for a legacy
  // font may hold any bytes; a dump never fails on them.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tb
