// Board settings read from a game preset's "board" object: the values given, the defaults for
// what is missing or malformed, and the bounds sizes and the coin chance are kept within.
#include "core/board_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "support/test_context.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

TEST(BoardSettingsTest, AllMembersAreReadFromTheBoardObject) {
  const auto s = BoardSettings::FromJson(Json::parse(R"({
    "bricksCount": [6, 8],
    "coinProbability": 0.25,
    "brick": {"moveDuration": 0.2, "pivot": [0, 1], "label": "picture"},
    "sounds": {"merging": "merge", "landing": "land"}
  })"));
  EXPECT_EQ(s.bricksCount, (Vec2i{6, 8}));
  EXPECT_FLOAT_EQ(s.coinProbability, 0.25f);
  EXPECT_FLOAT_EQ(s.brick.moveDuration, 0.2f);
  EXPECT_EQ(s.brick.pivot, (Vec2{0, 1}));
  EXPECT_FALSE(s.brick.textLabel);
  EXPECT_TRUE(s.brick.imageLabel);
  EXPECT_EQ(s.sounds, (std::map<std::string, std::string>{{"landing", "land"}, {"merging", "merge"}}));
}

// Two rules meet here: a value of the wrong type gives way to the default, while a valid number
// out of range is moved to the nearest bound.
TEST(BoardSettingsTest, MissingOrMalformedMembersKeepTheirDefaultsAndBoundsHold) {
  struct Case {
    const char* what = "";
    const char* json = "";
    Vec2i bricksCount;
    float coinProbability = 0;
    std::size_t sounds = 0;
  };
  // Each dimension is bounded on its own, to 1 to 64: [0, -3] becomes {1, 1} and [100000, 7]
  // becomes {64, 7}. One bad dimension drops the pair: [5.5, 3] gives {5, 5}, not {5, 3}. Sounds
  // are checked entry by entry, so the number under merging is skipped and landing stays, leaving
  // 1.
  const Case cases[] = {
      {"not an object", "[5, 5]", {5, 5}, 0.1f, 0},
      {"empty", "{}", {5, 5}, 0.1f, 0},
      {"one dimension", R"({"bricksCount": [5]})", {5, 5}, 0.1f, 0},
      {"fractional size", R"({"bricksCount": [5.5, 3]})", {5, 5}, 0.1f, 0},
      {"size as text", R"({"bricksCount": "5x5"})", {5, 5}, 0.1f, 0},
      {"empty and negative sizes", R"({"bricksCount": [0, -3]})", {1, 1}, 0.1f, 0},
      {"huge size", R"({"bricksCount": [100000, 7]})", {64, 7}, 0.1f, 0},
      {"negative coin chance", R"({"coinProbability": -0.5})", {5, 5}, 0, 0},
      {"coin chance above one", R"({"coinProbability": 3})", {5, 5}, 1, 0},
      {"coin chance as text", R"({"coinProbability": "often"})", {5, 5}, 0.1f, 0},
      {"sounds not an object", R"({"sounds": ["merge"]})", {5, 5}, 0.1f, 0},
      {"a sound that is not a name", R"({"sounds": {"merging": 3, "landing": "land"}})", {5, 5}, 0.1f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = BoardSettings::FromJson(Json::parse(c.json));
    EXPECT_EQ(s.bricksCount, c.bricksCount);
    EXPECT_FLOAT_EQ(s.coinProbability, c.coinProbability);
    EXPECT_EQ(s.sounds.size(), c.sounds);
    // No case has a brick object, so the default move duration must come through each time, even
    // when the board is not an object.
    EXPECT_FLOAT_EQ(s.brick.moveDuration, 0.1f);
  }
}

TEST(BoardSettingsTest, TheDad11PresetReads) {
  Context ctx{test::testOptions()};
  const auto preset = ctx.resources().json("Games/dad11");
  ASSERT_TRUE(preset);
  const auto s = BoardSettings::FromJson((*preset)["board"]);
  EXPECT_EQ(s.bricksCount, (Vec2i{5, 5}));
  // The tunable values are checked by range, not exactly, so the preset can be rebalanced without
  // touching this test.
  EXPECT_GT(s.coinProbability, 0);
  EXPECT_LT(s.coinProbability, 1);
  EXPECT_GT(s.brick.moveDuration, 0);
  // Sounds are empty by default, so this name must have come from the preset; at() throws if it is
  // absent.
  EXPECT_EQ(s.sounds.at("merging"), "merge");
}

}  // namespace
}  // namespace tb
