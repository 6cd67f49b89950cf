// Reading authored themes: colours, prices, labels, and a clear refusal (one log line, no theme)
// for every kind of broken asset, so a typo never half-paints the screen.
#include "themes/theme_asset_reader.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/color_text.h"
#include "engine/log.h"
#include "themes/price.h"
#include "theme_assets.h"

namespace tb {
namespace {

using test::Json;

// The colour texts a theme may use.
TEST(ThemeColorText, IsSixOrEightDigitHex) {
  // An empty `expected` means the text must be refused, which is not the same as being read as
  // black.
  struct Case {
    const char* text = nullptr;
    std::optional<Color> expected;
  };
  // Six digits give alpha 1, and with eight the last pair is the alpha. Each pair is divided by
  // 255: in "#ff8000", 80 is 128, so green is 128 / 255. Five and seven digits are refused, and so
  // are "+f" and " f", which the standard number parsers would take as a sign or a leading space.
  const Case cases[] = {
      {"#000000", Color{0, 0, 0, 1}},
      {"#ff8000", Color{1, 128 / 255.0f, 0, 1}},
      {"#FF8000", Color{1, 128 / 255.0f, 0, 1}},
      {"#00000080", Color{0, 0, 0, 128 / 255.0f}},
      {"#ffffff00", Color{1, 1, 1, 0}},
      {"", std::nullopt},
      {"ff8000", std::nullopt},
      {"#ff800", std::nullopt},
      {"#ff80000", std::nullopt},
      {"#gg0000", std::nullopt},
      {"#+f0000", std::nullopt},
      {"# f0000", std::nullopt},
      {"red", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseColor(c.text), c.expected) << '"' << c.text << '"';
  }
}

// The type is a name or its number (0 for coins, 1 for ads), and the value must be a whole number
// that fits a signed 32-bit integer: 2147483647 is read, 3000000000 is not. A negative value is
// read here; it is the theme reader that turns it down, as its "negative price" case shows.
TEST(PriceFromJson, ReadsNamedAndNumberedTypes) {
  struct Case {
    const char* json = nullptr;
    std::optional<Price> expected;
  };
  const Case cases[] = {
      {R"({"type": "Coins", "value": 50})", Price{PriceType::Coins, 50}},
      {R"({"type": "Ads", "value": 3})", Price{PriceType::Ads, 3}},
      {R"({"type": 1, "value": 2})", Price{PriceType::Ads, 2}},
      {R"({"type": 0, "value": 0})", Price{PriceType::Coins, 0}},
      {R"({"type": "Coins", "value": -5})", Price{PriceType::Coins, -5}},
      // Anything doubtful is refused rather than read as free.
      {R"({"type": "Coins"})", std::nullopt},
      {R"({"value": 50})", std::nullopt},
      {R"({"type": "Gems", "value": 50})", std::nullopt},
      {R"({"type": 2, "value": 50})", std::nullopt},
      {R"({"type": "Coins", "value": "50"})", std::nullopt},
      {R"({"type": "Coins", "value": 1.5})", std::nullopt},
      {R"({"type": "Coins", "value": 3000000000})", std::nullopt},
      {R"({"type": "Coins", "value": 2147483647})", Price{PriceType::Coins, 2147483647}},
      // Above the largest signed 64-bit integer: once read as -1, a free price.
      {R"({"type": "Coins", "value": 18446744073709551615})", std::nullopt},
      {R"({"type": "Coins", "value": 9223372036854775808})", std::nullopt},
      {R"(50)", std::nullopt},
  };
  // Every text in the table is valid JSON, so a refusal comes from `priceFromJson` and not from
  // the parser.
  for (const auto& c : cases) EXPECT_EQ(priceFromJson(Json::parse(c.json)), c.expected) << c.json;
}

// A test first writes its assets, then calls `read`, then asks `logged` what that reading
// reported.
class ReadThemePresetTest : public ::testing::Test {
 protected:
  // Makes a new context for each reading, so the log asked afterwards is that of the latest one.
  std::shared_ptr<ThemePreset> read(const std::string& id) {
    ctx = assets.context();
    return theme_assets::readThemePreset(ctx->resources(), ctx->log(), id);
  }
  // Needs a context, so it may be called only after `read` or after a test has set `ctx` itself.
  bool logged(const std::string& text) const { return ctx->log().contains(text); }

  // Declared before `ctx`, so that it is destroyed after the context made from it.
  test::ThemeAssets assets;
  std::unique_ptr<Context> ctx;
};

TEST_F(ReadThemePresetTest, ReadsEveryFieldAndTakesItsAssetNameAsId) {
  // The "#10" comes back at the front of the colours expected below. The single colours differ in
  // their middle pair (03, 04, 05, 06), so two fields read from each other's keys would fail the
  // test.
  Json theme = test::themeJson("#10", 50);
  theme["labelColors"] = {"#11223380", "#445566"};
  assets.preset("g_sea", theme);
  const auto t = read("g_sea");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "g_sea");
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(t->price, (Price{PriceType::Coins, 50}));
  EXPECT_EQ(t->label.labelType, LabelType::Text);
  EXPECT_FALSE(t->label.collection);
  ASSERT_EQ(t->labelColors.size(), 2u);
  EXPECT_EQ(t->labelColors[0], (Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x80 / 255.0f}));
  EXPECT_EQ(t->spriteColors.size(), 3u);
  EXPECT_EQ(t->buttonColors.size(), 4u);
  EXPECT_EQ(t->emptyColor, *ParseColor("#100301"));
  EXPECT_EQ(t->fieldColor, *ParseColor("#100401"));
  EXPECT_EQ(t->text, *ParseColor("#100501"));
  EXPECT_EQ(t->backgroundColor, *ParseColor("#100601"));
  EXPECT_EQ(t->backgroundSprite, "Backgrounds/10");
  // A good theme logs nothing, so a line in the log does mean a refusal.
  EXPECT_TRUE(ctx->log().lines().empty());
}

TEST_F(ReadThemePresetTest, LabelAndBackgroundPictureMayBeLeftOut) {
  Json theme = test::themeJson();
  theme.erase("label");
  theme.erase("backgroundSprite");
  assets.preset("g_min", theme);
  const auto t = read("g_min");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->label.labelType, LabelType::Text);
  // A missing picture is read as an empty name and does not refuse the theme.
  EXPECT_EQ(t->backgroundSprite, "");
  EXPECT_TRUE(t->ringMarks.empty());
}

TEST_F(ReadThemePresetTest, SpriteLabelsShareTheirPictureCollection) {
  // The label names this collection by its id, and the theme is refused if it cannot be found.
  assets.sprites("digits", {"Digits/1", "Digits/2"});
  Json theme = test::themeJson();
  theme["label"] = {{"labelType", "Sprite"}, {"collection", "digits"}};
  assets.preset("g_pics", theme);
  const auto t = read("g_pics");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->label.labelType, LabelType::Sprite);
  ASSERT_TRUE(t->label.collection);
  EXPECT_EQ(t->label.collection->sprites, (std::vector<std::string>{"Digits/1", "Digits/2"}));
}

TEST_F(ReadThemePresetTest, RefusesBrokenThemesWithAReason) {
  // `breakIt` spoils one thing in a theme that is otherwise good, so the refusal can only come
  // from that.
  struct Case {
    const char* what = nullptr;
    std::function<void(Json&)> breakIt;
    const char* reason = nullptr;  // part of the log line
  };
  const Case cases[] = {
      {"no price", [](Json& t) { t.erase("price"); }, "\"price\" is missing"},
      {"price without a type", [](Json& t) { t["price"].erase("type"); }, "\"price\""},
      {"price above every integer", [](Json& t) { t["price"]["value"] = 18446744073709551615ULL; },
       "\"price\" is not"},
      {"negative price", [](Json& t) { t["price"]["value"] = -5; }, "a non-negative integer"},
      {"empty label table", [](Json& t) { t["labelColors"] = Json::array(); },
       "\"labelColors\" is not a non-empty"},
      {"sprite table not an array", [](Json& t) { t["spriteColors"] = "#ffffff"; }, "\"spriteColors\""},
      {"no button table", [](Json& t) { t.erase("buttonColors"); }, "\"buttonColors\" is missing"},
      {"bad table entry", [](Json& t) { t["spriteColors"][1] = "#12345"; }, "\"spriteColors\"[1]"},
      {"number as colour", [](Json& t) { t["labelColors"][0] = 255; }, "\"labelColors\"[0]"},
      {"no empty colour", [](Json& t) { t.erase("emptyColor"); }, "\"emptyColor\" is missing"},
      {"bad field colour", [](Json& t) { t["fieldColor"] = "#zzzzzz"; }, "\"fieldColor\""},
      {"colour not a string",
       [](Json& t) {
         t["text"] = Json::array({1, 1, 1});
       },
       "\"text\""},
      {"no background colour", [](Json& t) { t.erase("backgroundColor"); }, "\"backgroundColor\""},
      {"picture not a name", [](Json& t) { t["backgroundSprite"] = 3; }, "\"backgroundSprite\""},
      {"ring marks not a list", [](Json& t) { t["ringMarks"] = "dot"; }, "\"ringMarks\""},
      {"ring mark not a name",
       [](Json& t) {
         // The first mark is good and the second is not, so a check of the first alone would let
         // this through.
         t["ringMarks"] = Json::array({"dot", 2});
       },
       "\"ringMarks\""},
      {"unknown label type", [](Json& t) { t["label"]["labelType"] = "Emoji"; }, "labelType"},
      {"sprite label without pictures", [](Json& t) { t["label"]["labelType"] = "Sprite"; },
       "needs a \"collection\""},
      {"missing picture collection",
       [](Json& t) {
         // Each inner pair begins with a string, so the list becomes an object, which replaces the
         // whole label.
         t["label"] = {{"labelType", "Sprite"}, {"collection", "nope"}};
       },
       "no sprite collection \"nope\""},
      {"not an object", [](Json& t) { t = Json::array(); }, "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, or the damage of earlier cases would pile up and hide which one
    // was refused.
    Json theme = test::themeJson();
    c.breakIt(theme);
    assets.preset("g_broken", theme);
    EXPECT_FALSE(read("g_broken"));
    // The last line is printed only if there is one, as `back()` on an empty list is undefined.
    EXPECT_TRUE(logged(c.reason)) << (ctx->log().lines().empty() ? "(no log)" : ctx->log().lines().back());
    EXPECT_TRUE(logged("g_broken"));
  }
}

TEST_F(ReadThemePresetTest, RefusesMissingAndUnreadableFiles) {
  assets.write("Themes/Presets/g_cut.json", R"({"price": {"type": "Coins", )");
  EXPECT_FALSE(read("g_missing"));
  // Asked before the next `read`, which replaces the context and its log.
  EXPECT_TRUE(logged("no theme \"g_missing\""));
  EXPECT_FALSE(read("g_cut"));
  EXPECT_TRUE(logged("not valid JSON"));
  EXPECT_FALSE(read(""));
}

TEST_F(ReadThemePresetTest, RefusesBrokenPictureCollections) {
  // In turn: no pictures, a number among the names, the list under another key, and an array where
  // an object belongs.
  const std::string bodies[] = {R"({"sprites": []})", R"({"sprites": ["a", 2]})", R"({"pictures": ["a"]})",
                                R"([])"};
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    assets.write("Themes/Sprites/bad.json", body);
    // The collection is read directly, without `read`, so the context that `logged` looks at is
    // made here, after the file is rewritten.
    ctx = assets.context();
    EXPECT_FALSE(theme_assets::readSpritesCollection(ctx->resources(), ctx->log(), "bad"));
    EXPECT_TRUE(logged("sprite collection \"bad\""));
  }
}

}  // namespace
}  // namespace tb
