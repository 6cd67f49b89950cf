/*
 * Builds themed nodes from shared pieces: each builder creates a child of the given parent, sets
 * its rectangle, gives it a graphic and adds a SetThemeColor. Larger controls are layered on
 * smaller ones, so a button is a panel plus text and an icon control is a panel plus an icon. The
 * child names "Label" and "Icon" are a contract, since Localize and callers look children up by
 * them.
 */
#include "shell/ui_factory.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/key_capture.h"
#include "engine/node.h"
#include "shell/fit_to_canvas.h"
#include "shell/lang_text.h"
#include "shell/pause.h"

namespace tb {
namespace {

// Both anchors sit on one point, the parent's lower-left corner, so sizeDelta is the node's full
// size and does not follow the parent's.
void place(Node& n, Vec2 position, Vec2 size) {
  n.rect().anchorMin = n.rect().anchorMax = {0, 0};
  n.rect().anchoredPosition = position;
  n.rect().sizeDelta = size;
}

}  // namespace

Node& MakeText(Node& parent, const std::string& name, const TextSpec& spec, Vec2 position, Vec2 size) {
  Node& n = parent.createChild(name);
  place(n, position, size);
  auto& text = n.setGraphic<Text>();
  text.text = spec.text;
  text.style.size = spec.size;
  text.style.bold = spec.bold;
  text.style.hAlign = spec.align;
  n.addBehaviour<SetThemeColor>(spec.color, spec.colorIndex);
  return n;
}

Node& MakePanel(Node& parent, const std::string& name, Vec2 position, Vec2 size,
                SetThemeColor::ColorType color, int colorIndex, float radius) {
  Node& n = parent.createChild(name);
  place(n, position, size);
  auto& image = n.setGraphic<Image>();
  image.shape = Shape::RoundedRect;
  image.radius = radius;
  n.addBehaviour<SetThemeColor>(color, colorIndex);
  return n;
}

Button& MakeButton(Node& parent, const std::string& name, const std::string& label, Vec2 position, Vec2 size,
                   float labelSize) {
  Node& n = MakePanel(parent, name, position, size, SetThemeColor::ColorType::Button, 0, 0.3f);
  // An empty label creates no "Label" child, so Localize finds nothing on such a button and leaves
  // it unchanged.
  if (!label.empty()) {
    TextSpec spec{label, labelSize, true};
    spec.color = SetThemeColor::ColorType::Label;
    // Positions count from the button's lower-left corner, so half its size is the centre: {100,
    // 40} for a 200 by 80 button.
    MakeText(n, "Label", spec, {size.x / 2, size.y / 2}, size);
  }
  return n.addBehaviour<Button>();
}

Node& MakeIcon(Node& parent, const std::string& name, const std::string& picture, Vec2 position, Vec2 size,
               SetThemeColor::ColorType color) {
  Node& n = parent.createChild(name);
  place(n, position, size);
  auto& image = n.setGraphic<Image>();
  image.shape = Shape::Picture;
  image.picture = picture;
  image.raycastTarget = false;
  n.addBehaviour<SetThemeColor>(color);
  return n;
}

Node& MakeIconControl(Node& parent, const std::string& name, const std::string& picture, Vec2 position,
                      float side) {
  return MakeIconControl(parent, name, picture, position, Vec2{side, side});
}

Node& MakeIconControl(Node& parent, const std::string& name, const std::string& picture, Vec2 position,
                      Vec2 size) {
  Node& n = MakePanel(parent, name, position, size, SetThemeColor::ColorType::Field, 0, 0.5f);
  // A small control (a step of 48 units) needs more of its side for the icon to read.
  const float icon = std::min(size.x, size.y) * 0.8f;
  // The shorter side sets the icon: on a 100 by 60 control it is 48 square, centred at {50, 30}.
  MakeIcon(n, "Icon", picture, size * 0.5f, {icon, icon});
  return n;
}

Node& Localize(Node& node, const std::string& identifier) {
  // A node with its own text is used directly; otherwise its "Label" is looked up, and with
  // neither the node is returned untouched.
  Node* text = node.text() ? &node : node.find("Label");
  if (text) text->addBehaviour<LangText>(identifier);
  return node;
}

Node& MakeVeil(Node& parent, const std::string& name, float alpha) {
  Node& n = parent.createChild(name);
  n.rect().stretch();
  auto& image = n.setGraphic<Image>();
  image.color = {0, 0, 0, alpha};
  // The theme supplies the colour but not the opacity, so the `alpha` set above survives.
  n.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background, 0, /*setAlpha=*/false);
  n.addBehaviour<KeyCapture>();
  n.addBehaviour<FitToCanvas>();
  n.addBehaviour<Pause>();
  return n;
}

}  // namespace tb
