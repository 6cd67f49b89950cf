// Paints a chart's mark (a bar, the average line, a legend swatch) in its part of the theme's
// chart colours, and again whenever the theme changes, as SetThemeColor does for the theme's
// own colour types.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class ThemePreset;

class SetChartColor final : public Behaviour {
 public:
  enum class Part { Bar, Best, Average, Current, CurrentFill };
  // How much of the card shows through the game in progress: it reads as the lighter bar, its
  // outline (Current) carrying the contrast.
  static constexpr float kFillAlpha = 0.35f;

  explicit SetChartColor(Part part) : part_(part) {}

  void UpdateColor(const ThemePreset& theme);
  // Another part from now on (a bar that became the best), painted at once.
  void SetPart(Part part);

 protected:
  void start() override;

 private:
  Part part_;
};

}  // namespace tb
