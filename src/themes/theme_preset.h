// A colour theme: the colour tables and single colours every view takes its colours from, the
// background picture, how numbers are drawn on bricks, and what the theme costs. Themes are
// shared between the controller, the shop and the views, so they are held by shared_ptr. A
// theme's name is its asset name, which is also its item id for purchases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "themes/price.h"

namespace tb {

enum class LabelType : std::int32_t { Text = 0, Sprite = 1 };

// The pictures of the numbers, indexed like labelColors by a brick's colour index.
struct SpritesCollection {
  std::vector<std::string> sprites;
};

struct Label {
  LabelType labelType = LabelType::Text;
  std::shared_ptr<SpritesCollection> collection;  // used when labelType is Sprite
};

// Declared as a class elsewhere (forward declarations), so it stays one here.
class ThemePreset {
 public:
  Price price;
  Label label;
  std::vector<Color> labelColors;
  std::vector<Color> spriteColors;
  std::vector<Color> buttonColors;
  // Optional: the mark drawn on each colour where the colour alone carries meaning (the rings
  // game), indexed like spriteColors, so a colour can be told apart without its hue.
  std::vector<std::string> ringMarks;
  Color emptyColor;
  Color fieldColor;
  Color text;
  Color backgroundColor;
  std::string backgroundSprite;  // picture name; empty for none

  std::string name;  // the asset name: the theme's id
  // The asset could not be read: the theme keeps its place in the collection in plain greys,
  // shown unavailable in the shop, so the shop's order and the default theme do not shift.
  bool broken_ = false;
};

}  // namespace tb
