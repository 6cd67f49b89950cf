// Paints the graphic (image or text) of its node with one colour of the current theme, and
// again whenever the theme changes.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class ThemePreset;

class SetThemeColor : public Behaviour {
 public:
  enum class ColorType : std::int32_t {
    Text = 0,
    Background = 1,
    Field = 2,
    Label = 3,
    Sprite = 4,
    Empty = 5,
    Button = 6
  };

  SetThemeColor() = default;
  explicit SetThemeColor(ColorType colorType, std::int32_t index = 0, bool setAlpha = true)
      : colorType(colorType), index(index), setAlpha(setAlpha) {}

  ColorType colorType = ColorType::Text;
  std::int32_t index = 0;  // into the Label, Sprite and Button tables, clamped to the table
  bool setAlpha = true;    // false keeps the graphic's own alpha (a faded element stays faded)

  // Throws std::out_of_range for a colorType outside the enumeration: a wrongly built element.
  void UpdateColor(const ThemePreset& theme);
  // The theme's colour of that type (a table entry clamped to the table); none for an empty table.
  static const Color* Pick(const ThemePreset& theme, ColorType colorType, std::int32_t index = 0);

 protected:
  void start() override;
};

}  // namespace tb
