// Game presets read from the asset folder: the real catalog, and presets that are missing or
// malformed, which cost a log line and never the start of the game.
#include "shell/game_preset.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

class GamePresetTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir.path() / "Games");
    std::ofstream(dir.path() / "Games" / (name + ".json")) << text;
  }
  std::vector<GamePreset> LoadAll() {
    Resources resources(dir.path(), log);
    return GamePreset::LoadAll(resources, log);
  }

  test::TempDir dir;
  Log log{[](LogLevel, std::string_view) {}};
};

TEST_F(GamePresetTest, TheShippedCatalogHasDad11) {
  Resources resources(TB_ASSETS_DIR, log);
  const auto presets = GamePreset::LoadAll(resources, log);
  ASSERT_FALSE(presets.empty()) << "Dad 11 comes first; the other games follow it";
  const GamePreset& dad11 = presets[0];
  EXPECT_EQ(dad11.id, "dad11");
  EXPECT_EQ(dad11.title, "Dad 11");
  EXPECT_EQ(dad11.controller, "GameController_Get11");
  EXPECT_EQ(dad11.price.type, PriceType::Coins);
  EXPECT_EQ(dad11.price.value, 0);
  EXPECT_EQ(dad11.board.bricksCount, (Vec2i{5, 5}));
  EXPECT_EQ(dad11.board.sounds.at("merging"), "merge");
}

TEST_F(GamePresetTest, PresetsLoadInCatalogOrderAndMissingOnesAreSkipped) {
  Write("Catalog", R"({"games": ["b", "missing", 7, "a"]})");
  Write("a",
        R"({"title": "Game A", "controller": "GameController_Get11", "price": {"type": 1, "value": 3}})");
  Write("b", R"({"controller": "GameController_Get11", "price": {"type": "Coins", "value": 0},
                  "board": {"bricksCount": [6, 4]}})");
  const auto presets = LoadAll();
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0].id, "b");
  EXPECT_EQ(presets[0].title, "b") << "the id stands in for a missing title";
  EXPECT_EQ(presets[0].board.bricksCount, (Vec2i{6, 4}));
  EXPECT_EQ(presets[1].id, "a");
  EXPECT_EQ(presets[1].title, "Game A");
  EXPECT_EQ(presets[1].price.type, PriceType::Ads);
  EXPECT_EQ(presets[1].price.value, 3);
  EXPECT_TRUE(log.contains("\"missing\""));
}

TEST_F(GamePresetTest, WrongTypedMembersKeepTheirDefaults) {
  Write("Catalog", R"({"games": ["odd"]})");
  Write("odd", R"({"title": 5, "controller": ["x"], "price": {"type": "Ads", "value": 4}, "board": 3})");
  std::vector<GamePreset> presets;
  ASSERT_NO_THROW(presets = LoadAll());
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0].title, "odd");
  EXPECT_EQ(presets[0].controller, "");
  EXPECT_EQ(presets[0].price, (Price{PriceType::Ads, 4})) << "an Ads price is read as such";
  EXPECT_EQ(presets[0].board.bricksCount, (Vec2i{5, 5}));
}

// A price that cannot be read used to become a free coin price; a paid game must never open
// for nothing because of a slip in its file, so the preset is left out with a log line. A
// preset that names no price at all is a free game.
TEST_F(GamePresetTest, APresetWithoutAReadablePriceIsLeftOut) {
  const char* prices[] = {R"("price": {"type": "coins", "value": 10})", R"("price": {"type": "Coins"})",
                          R"("price": {"type": "Coins", "value": "ten"})", R"("price": 5)"};
  for (const char* price : prices) {
    SCOPED_TRACE(price);
    Write("Catalog", R"({"games": ["odd", "ok"]})");
    Write("odd", std::string(R"({"controller": "GameController_Get11", )") + price + "}");
    Write("ok", R"({"controller": "GameController_Get11", "price": {"type": 0, "value": 0}})");
    const auto presets = LoadAll();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].id, "ok");
    EXPECT_TRUE(log.contains(R"("odd" has no readable "price")"));
  }
  Write("odd", R"({"controller": "GameController_Get11"})");
  const auto presets = LoadAll();
  ASSERT_EQ(presets.size(), 2u) << "a game without any price is free";
  EXPECT_EQ(presets[0].price, (Price{PriceType::Coins, 0}));
}

TEST_F(GamePresetTest, AMissingOrMalformedCatalogGivesNoGames) {
  for (const char* catalog : {"", "not json", "[]", R"({"games": "dad11"})"}) {
    SCOPED_TRACE(catalog);
    if (*catalog) Write("Catalog", catalog);
    EXPECT_TRUE(LoadAll().empty());
  }
}

}  // namespace
}  // namespace tb
