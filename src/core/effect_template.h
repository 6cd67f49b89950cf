// Visual effect templates ("CoinVFX", …) authored as JSON assets: a few shapes or texts and one
// animation that plays once from the moment the copy appears. Whoever creates a copy decides
// when it is destroyed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace tb {

class Log;
class Node;
class Resources;

class EffectTemplate {
 public:
  struct Part {
    std::string name;
    Shape shape = Shape::Circle;
    Color color;
    Vec2 size{50, 50};
    Vec2 offset{0, 0};
    float radius = 0;
    float thickness = 0;
    std::string picture;
    std::string text;
    float fontSize = 32;
  };

  // None (and a log line) when the resource is missing or not a valid effect.
  static std::optional<EffectTemplate> Load(Resources& resources, const std::string& name, Log& log);

  Node& Instantiate(Node& parent, const std::string& name) const;
  // A copy fitted to `fitted`: every part's size, offset and font scaled with it, so an effect
  // can cover an area the game measures (a block of cells, a row).
  Node& Instantiate(Node& parent, const std::string& name, Vec2 fitted) const;

  Vec2 size{100, 100};
  std::vector<Part> parts;
  std::shared_ptr<const AnimatorController> animation;
  std::string sound;  // name of a sound clip played when the copy appears; may be empty
};

}  // namespace tb
