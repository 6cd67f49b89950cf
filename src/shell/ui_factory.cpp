#include "shell/ui_factory.h"

#include "engine/button.h"
#include "engine/node.h"

namespace tb {
namespace {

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
  if (!label.empty()) {
    TextSpec spec{label, labelSize, true};
    spec.color = SetThemeColor::ColorType::Label;
    MakeText(n, "Label", spec, {size.x / 2, size.y / 2}, size);
  }
  return n.addBehaviour<Button>();
}

}  // namespace tb
