// The block puzzle's theme collection as it ships: every colour a brick can be dealt (1 to 6)
// has its own entry in every theme, and stands out clearly from the empty cells, so a landed
// brick never looks like a free cell in any theme.
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "games/blocks/game_controller_1010.h"
#include "support/colour_science.h"
#include "themes/theme_preset.h"
#include "themes/themes_collection.h"

namespace tb {
namespace {

TEST(BlocksThemesTest, EveryDealtColourHasItsOwnEntryAndStandsOutFromTheEmptyCells) {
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
      EXPECT_GE(test::LabDistance(theme->spriteColors[static_cast<std::size_t>(c)], theme->emptyColor),
                test::kClearlyDifferent)
          << "colour " << c;
    }
  }
}

}  // namespace
}  // namespace tb
