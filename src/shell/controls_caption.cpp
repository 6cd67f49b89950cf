/*
 * Keeps a caption next to what its sibling controls draw. On start and on every update, `place`
 * measures their drawn boxes through `drawnExtent`, then sets the caption's size, position and
 * alignment from the result.
 */
#include "shell/controls_caption.h"

#include <algorithm>
#include <limits>

#include "engine/node.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

// Starts inside out, so the first point sets all four sides and an extent that met no point reads
// as empty.
struct Extent {
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
  bool empty() const { return left > right; }
};

// What the node's shown descendants draw, in canvas units, leaving out `skip`.
void drawnExtent(const Node& node, const Node& skip, Extent& out) {
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    const Node& c = node.child(i);
    // The caption must be left out, or it would measure itself and shift its own position on the
    // next update. An inactive child hides its whole subtree.
    if (&c == &skip || !c.activeSelf()) continue;
    if (c.graphic()) {
      for (const Vec2& p : c.worldCorners()) {
        out.left = std::min(out.left, p.x);
        out.right = std::max(out.right, p.x);
        out.bottom = std::min(out.bottom, p.y);
        out.top = std::max(out.top, p.y);
      }
    }
    drawnExtent(c, skip, out);
  }
}

}  // namespace

Node& ControlsCaption::Add(Node& controlsArea, const std::string& identifier) {
  Node& caption =
      MakeText(controlsArea, "ControlsCaption", {"", 26, true, HAlign::Right}, {0, 0}, {kMaxWidth, kHeight});
  caption.addBehaviour<ControlsCaption>();
  return Localize(caption, identifier);
}

void ControlsCaption::place() {
  Node* area = node().parent();
  if (!area) return;
  Extent content;
  drawnExtent(*area, node(), content);
  // The extent is in canvas units, so the area's corner is subtracted to get positions within the
  // area.
  const Vec2 origin = area->worldCorners()[0];
  RectTransform& r = node().rect();
  if (content.empty()) return;
  // With controls starting 200 from the area's left edge, the room is 188 and the width 170; the
  // centre lands at 103, so the caption ends at 188, one gap short. Controls starting at 110 leave
  // 98, below the minimum, and the caption goes above.
  const float roomLeft = content.left - origin.x - kGap;
  if (roomLeft >= kMinWidth) {
    const float width = std::min(kMaxWidth, roomLeft);
    r.sizeDelta = {width, kHeight};
    r.anchoredPosition = {content.left - origin.x - kGap - width / 2,
                          (content.bottom + content.top) / 2 - origin.y};
    if (Text* text = node().text()) text->style.hAlign = HAlign::Right;
  } else {
    r.sizeDelta = {kMaxWidth, kHeight};
    r.anchoredPosition = {(content.left + content.right) / 2 - origin.x,
                          content.top - origin.y + kHeight / 2};
    if (Text* text = node().text()) text->style.hAlign = HAlign::Center;
  }
}

}  // namespace tb
