// The rings game's line rule, from finding the complete lines of a move to their effects: every
// column, row and both diagonals are checked before any ring is removed, so crossing lines all
// count, and a ring shared by two lines is counted once (each colour is emptied right after it
// is counted).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/effect_template.h"
#include "core/move_helper.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/saturating.h"
#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"
#include "sound/play_sfx.h"
#include "themes/theme_controller.h"

namespace tb {

void GameController_Rings::CheckLines() {
  lines.clear();
  const int columns = bricksCount.x, rows = bricksCount.y;
  std::vector<RingsController*> line;
  for (int x = 0; x < columns; ++x) {
    line.clear();
    for (int y = 0; y < rows; ++y) line.push_back(rings.at(x, y));
    CheckLine(rings.at(x, 0)->GetColors(), line);
  }
  for (int y = 0; y < rows; ++y) {
    line.clear();
    for (int x = 0; x < columns; ++x) line.push_back(rings.at(x, y));
    CheckLine(rings.at(0, y)->GetColors(), line);
  }
  // The diagonals need a square board; on another the shorter side bounds them.
  const int side = std::min(columns, rows);
  line.clear();
  for (int k = 0; k < side; ++k) line.push_back(rings.at(k, k));
  CheckLine(rings.at(0, 0)->GetColors(), line);
  line.clear();
  for (int k = 0; k < side; ++k) line.push_back(rings.at(k, rows - 1 - k));
  CheckLine(rings.at(0, rows - 1)->GetColors(), line);

  if (!lines.empty()) {
    CountScore();
    DrawLines();
  } else {
    SpawnNextRing(false);
  }
}

void GameController_Rings::CheckLine(const std::vector<int>& colors,
                                     const std::vector<RingsController*>& ringsLine) {
  if (colors.empty()) return;
  std::vector<int> taken;
  for (int c : colors) {
    const bool everywhere = std::all_of(ringsLine.begin(), ringsLine.end(), [c](const RingsController* cell) {
      return std::find(cell->ringStates.begin(), cell->ringStates.end(), c) != cell->ringStates.end();
    });
    if (everywhere) taken.push_back(c);
  }
  if (!taken.empty()) lines.push_back({ringsLine, std::move(taken)});
}

void GameController_Rings::CountScore() {
  int removed = 0;
  for (const RingsLine& line : lines) {
    for (int c : line.colors) {
      for (const RingsController* cell : line.rings) {
        removed += static_cast<int>(std::count(cell->ringStates.begin(), cell->ringStates.end(), c));
      }
      for (RingsController* cell : line.rings) cell->Clear(c);
    }
  }
  CountRingsCleared(removed);
  gameState->AddScore(removed * static_cast<int>(lines.size()));
  OnScoreUpdate();
}

void GameController_Rings::CountRingsCleared(int rings) {
  gameState->SetRingsCleared(SaturatingAdd(gameState->RingsCleared(), rings));
}

void GameController_Rings::DrawLines() {
  // No piece is on offer while the lines show, so nothing can be played meanwhile.
  isAnimating = true;
  const auto drawn = lines;
  MoveHelper::DelayedCall(node(), 0.15f, [this, drawn] {
    for (const RingsLine& line : drawn) CreateLine(line);
    mergingSfx->Play();
    MoveHelper::DelayedCall(node(), 0.65f, [this] {
      if (!gameState->IsGameOver()) isAnimating = false;
      GetCoins();
      SpawnNextRing(false);
      // The cleared board, its score and coins and the new piece: the move is stored only now.
      SettleMove();
    });
  });
}

void GameController_Rings::CreateLine(const RingsLine& line) {
  if (line.rings.size() < 2 || line.colors.empty()) return;
  auto effect = EffectTemplate::Load(context().resources(), "LineVFX", context().log());
  if (!effect) return;
  // Stretched along its own vertical axis to the board's diagonal, the same for every line.
  const Vec2 board = fieldTransform->size();
  Node& vfx = effect->Instantiate(*lineParent, "LineVFX", {effect->size.x, std::hypot(board.x, board.y)});
  vfx.setWorldPosition(line.rings[1]->Position());
  const Vec2 from = line.rings.front()->Position(), to = line.rings.back()->Position();
  // The shortest turn that carries "up" onto the line's direction.
  vfx.rect().rotation = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
  const auto& theme = *ThemeController::Instance(context()).CurrentTheme();
  const auto colorIndex = static_cast<std::size_t>(std::max(line.colors.front(), 0));
  const Color color = theme.spriteColors.empty()
                          ? Color{1, 1, 1, 1}
                          : theme.spriteColors[std::min(colorIndex, theme.spriteColors.size() - 1)];
  // Every part takes the line's colour and keeps its own transparency (a soft glow stays soft).
  for (std::size_t i = 0; i < vfx.childCount(); ++i) {
    if (Image* image = vfx.child(i).image()) image->color = color.withAlpha(image->color.a);
  }
  vfx.destroyAfter(kLineEffectLifetime);
}

void GameController_Rings::GetCoins() {
  if (currentRing) DropCoin(currentRing->Position());
}

void GameController_Rings::CheckGameOver() {
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) {
      if (!rings.at(x, y)->IsFull()) return;
    }
  }
  EndGame();
  // A finished board takes no piece: the one just made stays in the save but leaves the screen.
  if (nextRing) nextRing->node().setActive(false);
}

}  // namespace tb
