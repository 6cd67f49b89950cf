#include "shell/screen_rects.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/key_capture.h"
#include "engine/node.h"
#include "engine/pointer_handlers.h"
#include "engine/world.h"
#include "shell/toggle.h"

namespace tb {
namespace {

bool IsControl(const Node& node) {
  // A veil's tap outside its card closes the card; the veil is what is behind the controls.
  if (node.getBehaviour<KeyCapture>()) return false;
  bool handles = false;
  for (const auto& b : node.behaviours()) {
    if (const auto* toggle = dynamic_cast<const Toggle*>(b.get())) {
      if (!toggle->interactable) return false;
    }
    handles = handles || dynamic_cast<const PointerClickHandler*>(b.get()) ||
              dynamic_cast<const PointerDownHandler*>(b.get()) ||
              dynamic_cast<const BeginDragHandler*>(b.get());
  }
  return handles;
}

bool IsWithin(const Node* node, const Node& ancestor) {
  for (; node; node = node->parent()) {
    if (node == &ancestor) return true;
  }
  return false;
}

// A tap at the control's centre lands on it (or on a part of it), not on something over it.
bool Reachable(World& world, const Node& control) {
  const CanvasRect r = RectOnCanvas(control);
  const Node* hit = world.events().raycast({r.x + r.width / 2, r.y + r.height / 2});
  return IsWithin(hit, control);
}

nlohmann::ordered_json ToJson(const CanvasRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

bool CanvasRect::overlaps(const CanvasRect& o, float tolerance) const {
  return x + width - tolerance > o.x && o.x + o.width - tolerance > x && y + height - tolerance > o.y &&
         o.y + o.height - tolerance > y;
}

bool CanvasRect::contains(const CanvasRect& o, float tolerance) const {
  return o.x >= x - tolerance && o.y >= y - tolerance && o.x + o.width <= x + width + tolerance &&
         o.y + o.height <= y + height + tolerance;
}

CanvasRect RectOnCanvas(const Node& node) {
  const auto corners = node.worldCorners();
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

ScreenRects MeasureScreen(World& world, const Node* board) {
  ScreenRects out;
  out.canvas = world.canvasSize();
  if (board && board->activeInHierarchy()) {
    const Node* panel = nullptr;
    for (std::size_t i = 0; i < board->childCount() && !panel; ++i) {
      if (board->child(i).name() == "Panel") panel = &board->child(i);
    }
    out.board = RectOnCanvas(panel ? *panel : *board);
  }
  World::visit(world.root(), [&](Node& n) {
    if (!n.activeInHierarchy()) return;
    // The board's own bricks and cells are the board, not controls beside it.
    if (board && IsWithin(&n, *board)) return;
    // A control's parts (a figure's bricks) are touched as the control.
    const bool partOfControl = !out.controls.empty() && IsWithin(&n, *out.controls.back().node);
    if (!partOfControl && IsControl(n) && Reachable(world, n))
      out.controls.push_back({n.name(), RectOnCanvas(n), &n});
    const Node* parent = n.parent();
    if (!parent) return;
    // A panel's cards sit on its veil; the board's cards on the board's stage, beside the board
    // itself and the veil that covers it.
    const bool onVeil = parent->getBehaviour<KeyCapture>() != nullptr;
    const bool onStage = parent->name() == "BoardStage" && n.image() && n.name() != "FieldBlocker";
    if (onVeil) out.cards.push_back({parent->name() + "/" + n.name(), RectOnCanvas(n), &n});
    if (onStage || n.name() == "NoticeCard") out.cards.push_back({n.name(), RectOnCanvas(n), &n});
  });
  return out;
}

nlohmann::ordered_json ToJson(const ScreenRects& rects) {
  nlohmann::ordered_json j;
  j["canvas"] = {rects.canvas.x, rects.canvas.y};
  j["board"] = rects.board ? ToJson(*rects.board) : nlohmann::ordered_json();
  const auto byName = [](const std::vector<NamedRect>& list) {
    auto out = nlohmann::ordered_json::object();
    for (const auto& r : list) {
      if (!out.contains(r.name)) out[r.name] = ToJson(r.rect);
    }
    return out;
  };
  j["controls"] = byName(rects.controls);
  j["cards"] = byName(rects.cards);
  return j;
}

}  // namespace tb
