// The template a board copies for every numbered brick: its look (rounded body with a soft
// shadow, a bold centred number), its size and pivot, its move duration and its animations
// ("Land" squashes, "Merge" pops, "Blink" pulses, "Default" rests). Built from a game preset's
// data, so a new look is an asset change, not a code change.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace tb {

class Node;
class NumberedBrick;
struct AnimatorController;

struct BrickTemplate {
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  float moveDuration = 0.1f;
  float cornerRadius = 0.12f;  // fraction of the shorter side
  float inset = 0.035f;        // gap to the cell edge, fraction of the side, each side
  float fontScale = 0.46f;     // number height as a fraction of the brick height
  bool textLabel = true;
  bool imageLabel = false;
  // The body's corners as fractions of the brick (y up), e.g. a hexagon; empty: a rounded square.
  std::vector<Vec2> outline;
  std::shared_ptr<const AnimatorController> animations;
  // Adds the brick behaviour to a fresh copy's node; a game whose bricks do more than a plain
  // NumberedBrick (a picture at the highest number, say) sets it. Empty: a NumberedBrick.
  std::function<NumberedBrick&(Node& root)> makeBehaviour;

  // Reads the optional members of a preset's "brick" object over the defaults above.
  static BrickTemplate FromJson(const nlohmann::ordered_json& json);
  // The resting / landing / merging / blinking state machine shared by all bricks.
  static std::shared_ptr<const AnimatorController> DefaultAnimations();

  // A fresh brick view under `parent`, anchored at the parent's lower-left corner.
  NumberedBrick& Instantiate(Node& parent, const std::string& name) const;
};

}  // namespace tb
