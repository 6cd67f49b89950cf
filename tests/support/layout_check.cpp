/*
 * Measures the screen once, then adds a fault for each rule broken, so one call reports them all
 * instead of stopping at the first. Controls are checked against the edges, the board and one
 * another, then cards against the edges. Texts come last: a walk of the active nodes gathers and
 * measures them, and the gathered list is compared with the controls and with itself. Rectangles
 * are in canvas units with y growing upwards.
 */
#include "support/layout_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/key_capture.h"
#include "engine/node.h"
#include "engine/world.h"
#include "shell/lang_text.h"
#include "shell/screen_layout.h"
#include "shell/screen_rects.h"

namespace tb::test {
namespace {

// A node counts as within itself. A null ancestor gives false, so a screen with no "BoardStage"
// has nothing within it.
bool IsWithin(const Node* node, const Node* ancestor) {
  for (; node && ancestor; node = node->parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

const Node* CardOf(const Node& node, const ScreenRects& rects) {
  for (const auto& card : rects.cards) {
    if (IsWithin(&node, card.node)) return card.node;
  }
  return nullptr;
}

std::string TextName(const Node& node) {
  if (const auto* marker = node.getBehaviour<LangText>(); marker && !marker->Identifier.empty())
    return marker->Identifier;
  return node.name() + " \"" + node.text()->text + "\"";
}

std::string Box(const CanvasRect& r) {
  char out[96];
  std::snprintf(out, sizeof out, "[%.0f, %.0f, %.0f × %.0f]", r.x, r.y, r.width, r.height);
  return out;
}

struct ShownText {
  const Node* node;
  CanvasRect box;
  CanvasRect ink;
};

// Where the lines of a text stand inside its box, by its alignment.
CanvasRect InkOf(const CanvasRect& box, Vec2 extent, const TextStyle& style) {
  // The ink is cut to the box, so the offsets below never turn negative. In a box at x 10, 100
  // wide, a text 40 wide starts at 10 when left-aligned, 40 when centred and 70 when
  // right-aligned.
  CanvasRect ink{box.x, box.y, std::min(extent.x, box.width), std::min(extent.y, box.height)};
  if (style.hAlign == HAlign::Center) ink.x = box.x + (box.width - ink.width) / 2;
  if (style.hAlign == HAlign::Right) ink.x = box.x + box.width - ink.width;
  if (style.vAlign == VAlign::Middle) ink.y = box.y + (box.height - ink.height) / 2;
  if (style.vAlign == VAlign::Top) ink.y = box.y + box.height - ink.height;
  return ink;
}

}  // namespace

std::string Describe(const LayoutFault& f) {
  std::string out = f.kind + ": " + f.first;
  if (!f.second.empty()) out += " / " + f.second;
  if (!f.detail.empty()) out += " (" + f.detail + ")";
  return out;
}

std::vector<LayoutFault> FindLayoutFaults(World& world, const Node* board, const MeasureText& measure) {
  std::vector<LayoutFault> faults;
  const ScreenRects rects = MeasureScreen(world, board);
  const CanvasRect inside{ScreenLayout::kEdge, ScreenLayout::kEdge, rects.canvas.x - 2 * ScreenLayout::kEdge,
                          rects.canvas.y - 2 * ScreenLayout::kEdge};
  const Node* stage = world.find("BoardStage");

  for (std::size_t i = 0; i < rects.controls.size(); ++i) {
    const NamedRect& c = rects.controls[i];
    // Half a unit is allowed for rounding: a side of 47.5 passes, 47.4 is a fault.
    if (std::min(c.rect.width, c.rect.height) < kMinTouchTarget - 0.5f)
      faults.push_back({"small", c.name, "", Box(c.rect)});
    if (!inside.contains(c.rect)) faults.push_back({"edge", c.name, "", Box(c.rect)});
    // The screen's own controls stay off the board; the cards over it carry theirs.
    const bool overBoard = IsWithin(c.node, stage) || CardOf(*c.node, rects);
    if (rects.board && !overBoard && c.rect.overlaps(*rects.board))
      faults.push_back({"on-board", c.name, "board", Box(c.rect) + " on " + Box(*rects.board)});
    // Starting after i compares each pair once and no control with itself.
    for (std::size_t k = i + 1; k < rects.controls.size(); ++k) {
      const NamedRect& d = rects.controls[k];
      // A control nested in another overlaps it by design, so such pairs are skipped.
      if (IsWithin(c.node, d.node) || IsWithin(d.node, c.node)) continue;
      if (c.rect.overlaps(d.rect))
        faults.push_back({"overlap", c.name, d.name, Box(c.rect) + " " + Box(d.rect)});
    }
  }
  for (const auto& card : rects.cards) {
    if (!inside.contains(card.rect)) faults.push_back({"edge", card.name, "", Box(card.rect)});
  }

  // The texts a player sees: not the board's numbers, and nothing under an open panel's veil.
  std::vector<const Node*> order;
  const Node* veil = nullptr;
  World::visit(world.root(), [&](Node& n) {
    if (!n.activeInHierarchy()) return;
    order.push_back(&n);
    // With several active KeyCapture nodes the last one visited wins, so only the texts from that
    // one on are checked.
    if (n.getBehaviour<KeyCapture>()) veil = &n;
  });
  std::vector<ShownText> texts;
  bool pastVeil = veil == nullptr;
  for (const Node* n : order) {
    // Set before the test below, so a text on the veil's own node is checked too.
    if (n == veil) pastVeil = true;
    if (!pastVeil || !n->text() || n->text()->text.empty() || n->text()->color.a <= 0) continue;
    if (board && IsWithin(n, board)) continue;
    DrawItem item;
    item.shape = Shape::Text;
    const CanvasRect box = RectOnCanvas(*n);
    item.center = {box.x + box.width / 2, box.y + box.height / 2};
    item.size = {box.width, box.height};
    item.text = n->text()->text;
    item.textStyle = n->text()->style;
    const Vec2 scale = n->worldScale();
    // The smaller axis decides: a style size of 40 under a scale of (1, 0.5) is measured as 20.
    item.textStyle.size *= std::min(scale.x, scale.y);
    const MeasuredText m = measure(item);
    const std::string name = TextName(*n);
    // For a wanted size of 30 the limit is 30 × 2/3 − 0.5 = 19.5; a text drawn at 19 is reported,
    // one at 20 is not.
    if (m.size < item.textStyle.size * kMinTextShare - 0.5f) {
      char detail[64];
      std::snprintf(detail, sizeof detail, "drawn at %.0f of %.0f", m.size, item.textStyle.size);
      faults.push_back({"shrunk", name, "", detail});
    }
    const CanvasRect ink = InkOf(box, m.extent, item.textStyle);
    // A text outside every card has no card to leave, so it skips this check.
    if (const Node* card = CardOf(*n, rects)) {
      if (!RectOnCanvas(*card).contains(ink)) faults.push_back({"off-card", name, card->name(), Box(ink)});
    }
    texts.push_back({n, box, ink});
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    for (const auto& c : rects.controls) {
      // A control's own caption lies inside it by design; only texts from elsewhere count as
      // running onto it.
      if (IsWithin(t.node, c.node) || !t.ink.overlaps(c.rect)) continue;
      faults.push_back({"text-overlap", TextName(*t.node), c.name, Box(t.ink) + " " + Box(c.rect)});
    }
    // Unlike controls, texts get no exemption for nesting: a text over its own parent's text is a
    // fault.
    for (std::size_t k = i + 1; k < texts.size(); ++k) {
      if (t.ink.overlaps(texts[k].ink))
        faults.push_back({"text-overlap", TextName(*t.node), TextName(*texts[k].node),
                          Box(t.ink) + " " + Box(texts[k].ink)});
    }
  }
  return faults;
}

}  // namespace tb::test
