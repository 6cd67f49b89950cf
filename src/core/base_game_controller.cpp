/*
 * Answers geometry questions about a board and pays out coin drops. Neighbour lookups and the
 * saved board take their bounds from the brick grid, while cell sizes divide the field rectangle
 * by the configured cell count, so the two must agree. Positions build on each other: brick size,
 * brick position, cell centre, then canvas point.
 */
#include "core/base_game_controller.h"

#include <cmath>

#include "core/effect_template.h"
#include "core/grid_neighbours.h"
#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/saturating.h"
#include "persistence/user_progress.h"

namespace tb {

std::vector<Vec2i> BaseGameController::GetAdjacentCoords(Vec2i c) const {
  return OrthogonalAdjacentCoords(c, field.width(), field.height());
}

std::vector<Vec2i> BaseGameController::GetAdjacentAreaCoords(Vec2i c) const {
  const int w = field.width(), h = field.height();
  // The call is virtual, so a game's own neighbour rule supplies the first entries; the diagonals
  // follow, each bounds-checked. Corner (0,0) gains only (1,1).
  std::vector<Vec2i> out = GetAdjacentCoords(c);
  if (c.x - 1 >= 0 && c.y + 1 < h) out.push_back({c.x - 1, c.y + 1});
  if (c.x + 1 < w && c.y + 1 < h) out.push_back({c.x + 1, c.y + 1});
  if (c.x - 1 >= 0 && c.y - 1 >= 0) out.push_back({c.x - 1, c.y - 1});
  if (c.y - 1 >= 0 && c.x + 1 < w) out.push_back({c.x + 1, c.y - 1});
  return out;
}

const Input& BaseGameController::PlayerInput() const {
  const Input& input = context().input();
  return inputHeld_ || input.captured() ? noKeys_ : input;
}

Vec2 BaseGameController::GetBrickSize() const {
  const Vec2 s = fieldTransform ? fieldTransform->size() : Vec2{};
  return {s.x / static_cast<float>(bricksCount.x), s.y / static_cast<float>(bricksCount.y)};
}

Vec2 BaseGameController::GetBrickPosition(Vec2 c) const {
  const Vec2 s = GetBrickSize();
  const Vec2 p = brickTemplate.pivot;
  return {c.x * s.x + s.x * p.x, c.y * s.y + s.y * p.y};
}

Vec2 BaseGameController::CellCentre(Vec2i c) const {
  const Vec2 size = GetBrickSize();
  const Vec2 pivot = brickTemplate.pivot;
  const Vec2 pos = GetBrickPosition({static_cast<float>(c.x), static_cast<float>(c.y)});
  // Undoes the pivot offset: with size 100 and pivot 0.25, column 2 sits at 225, and adding 25
  // gives 250.
  return {pos.x + (0.5f - pivot.x) * size.x, pos.y + (0.5f - pivot.y) * size.y};
}

Vec2 BaseGameController::CellCentreOnCanvas(Vec2i c) const {
  if (!fieldTransform) return {};
  const Vec2 centre = CellCentre(c);
  const Vec2 size = fieldTransform->size();
  const Vec2 pivot = fieldTransform->rect().pivot;
  // The centre is measured from the lower-left corner but the matrix expects a point relative to
  // the pivot, hence the subtraction.
  return fieldTransform->worldMatrix().apply({centre.x - pivot.x * size.x, centre.y - pivot.y * size.y});
}

std::vector<int> BaseGameController::SavedBoard() const {
  // Empty cells stay 0. With 5 rows, cell (2,3) lands at index 13.
  std::vector<int> out(static_cast<std::size_t>(field.width()) * field.height(), 0);
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (const NumberedBrick* b = field.at(x, y))
        out[static_cast<std::size_t>(x) * field.height() + y] = b->Number();
    }
  }
  return out;
}

bool BaseGameController::DropCoin(Vec2 worldPosition) {
  const float r = context().random().value(0.0f, 1.0f);
  if (!(r < coinProbability)) return false;
  auto& progress = UserProgress::Current(context());
  // Credited before the effect loads, so a missing effect still pays the coin and returns true.
  progress.SetCoins(SaturatingAdd(progress.Coins(), 1));
  ++droppedCoins_;
  Node* parent = fieldTransform && fieldTransform->parent() ? fieldTransform->parent() : &node();
  if (auto effect = EffectTemplate::Load(context().resources(), "CoinVFX", context().log())) {
    Node& vfx = effect->Instantiate(*parent, "CoinVFX");
    vfx.setWorldPosition(worldPosition);
    vfx.destroyAfter(kCoinEffectLifetime);
  }
  return true;
}

}  // namespace tb
