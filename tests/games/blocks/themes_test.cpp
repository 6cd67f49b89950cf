// The block puzzle's theme collection as it ships: every colour a brick can be dealt (1 to 6)
// has its own entry in every theme, and stands out clearly from the empty cells, so a landed
// brick never looks like a free cell in any theme.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "games/blocks/game_controller_1010.h"
#include "themes/theme_preset.h"
#include "themes/themes_collection.h"

namespace tb {
namespace {

// CIE L*a*b* under D65, for a distance that follows the eye.
struct Lab {
  double l, a, b;
};
Lab ToLab(const Color& col) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = linear(col.r), g = linear(col.g), b = linear(col.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Color& c1, const Color& c2) {
  const Lab p = ToLab(c1), q = ToLab(c2);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

TEST(BlocksThemesTest, EveryDealtColourHasItsOwnEntryAndStandsOutFromTheEmptyCells) {
  constexpr double kMinDistance = 30;  // CIE76; about the gap between clearly different colours
  Log log([](LogLevel, std::string_view) {});
  Resources resources(TB_ASSETS_DIR, log);
  const auto collection =
      ThemesCollection::Load(resources, log, std::string(ThemesCollection::kResourcePrefix) + "blocks");
  ASSERT_TRUE(collection);
  EXPECT_GE(collection->themes.size(), 4u);
  for (const auto& theme : collection->themes) {
    SCOPED_TRACE(theme->name);
    ASSERT_GT(theme->spriteColors.size(), static_cast<std::size_t>(GameController1010::maxColorIndex));
    for (int c = 1; c <= GameController1010::maxColorIndex; ++c) {
      EXPECT_GE(Distance(theme->spriteColors[static_cast<std::size_t>(c)], theme->emptyColor), kMinDistance)
          << "colour " << c;
    }
  }
}

}  // namespace
}  // namespace tb
