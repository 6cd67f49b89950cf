#include "shell/controls_caption.h"

#include "engine/node.h"
#include "shell/ui_factory.h"

namespace tb {

Node& AddControlsCaption(Node& controlsArea, const std::string& identifier) {
  // The controls sit centred in their area; a fifth of its width at the left is free of them.
  const Vec2 area = controlsArea.size();
  const Vec2 box{area.x * 0.22f, 40};
  Node& caption = MakeText(controlsArea, "ControlsCaption", {"", 26, true, HAlign::Right},
                           {box.x / 2, area.y / 2}, box);
  return Localize(caption, identifier);
}

}  // namespace tb
