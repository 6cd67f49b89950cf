// Effect templates read from their JSON assets: the authored coin effect, members that are wrong
// or missing, resources that are missing or not effects, and a copy's node tree, animation and
// sound.
#include "core/effect_template.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace tb {
namespace {

// A context over a folder of effect assets written by the test.
class EffectAssets {
 public:
  // Creates the folder on demand, so a second write into the same folder works too. The body goes
  // out unparsed, which lets a test write broken JSON, and the temporary stream closes at the end
  // of its statement, so the file is complete before a context reads it.
  void write(const std::string& name, const std::string& body) const {
    std::filesystem::create_directories(dir_.path() / "Effects");
    std::ofstream(dir_.path() / "Effects" / (name + ".json")) << body;
  }
  // Each call builds a new context with its own log over the same folder. Declare the EffectAssets
  // before the context, as the tests here do, so that the context is destroyed first and the
  // folder outlives it.
  std::unique_ptr<Context> context() const {
    ContextOptions options = test::testOptions();
    options.assetsDir = dir_.path();
    return std::make_unique<Context>(options);
  }

 private:
  test::TempDir dir_;
};

// Reads the asset that the plain test options lead to, not one written by the test, so a change to
// the authored coin effect can fail here.
TEST(EffectTemplateTest, TheCoinEffectLoadsWithItsPartsAnimationAndSound) {
  Context ctx{test::testOptions()};
  const auto coin = EffectTemplate::Load(ctx.resources(), "CoinVFX", ctx.log());
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->size, (Vec2{96, 96}));
  // The authored look may change; what the game relies on is a coin, a "+1" and a short life.
  ASSERT_EQ(coin->parts.size(), 5u);
  // The count is asserted first because the checks below index up to parts[4]. The order matters
  // too: the test of a copy reads children 1 and 4 as the same coin and "+1".
  EXPECT_EQ(coin->parts[1].name, "Coin");
  EXPECT_EQ(coin->parts[1].shape, Shape::Circle);
  EXPECT_EQ(coin->parts[2].shape, Shape::Ring);
  EXPECT_EQ(coin->parts[2].thickness, 5);
  EXPECT_EQ(coin->parts[4].shape, Shape::Text);
  EXPECT_EQ(coin->parts[4].text, "+1");
  EXPECT_EQ(coin->parts[4].fontSize, 38);
  EXPECT_EQ(coin->sound, "coin");
  ASSERT_TRUE(coin->animation);
  // state() hands back a pointer, so the lookup of the default state is checked for null before
  // its members are read.
  const AnimState* play = coin->animation->state(coin->animation->defaultState);
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->duration, 1.2f);
  // Together with the 1.2 s duration, this is what lets the test of a copy expect its animator to
  // stop.
  EXPECT_FALSE(play->loop);
  EXPECT_EQ(play->tracks.size(), 3u);
}

// The three causes share one log message, which names the effect but does not tell them apart.
// "[1, 2, 3]" is valid JSON and is still refused, because the top level has to be an object.
TEST(EffectTemplateTest, AMissingOrMalformedResourceIsNoEffectAndSaysSo) {
  struct Case {
    const char* what;
    const char* name;
    const char* body;  // nullptr: not written
  };
  const Case cases[] = {
      {"missing", "Nowhere", nullptr},
      {"not JSON", "Broken", "{\"parts\": ["},
      {"not an object", "List", "[1, 2, 3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder and context for each case, so a line logged for one case cannot satisfy the
    // next.
    EffectAssets assets;
    if (c.body) assets.write(c.name, c.body);
    auto ctx = assets.context();
    EXPECT_FALSE(EffectTemplate::Load(ctx->resources(), c.name, ctx->log()));
    EXPECT_TRUE(ctx->log().contains(std::string("Effect \"") + c.name + "\" is missing or not an object"));
  }
}

// Bad members do not make the load fail: a bad value takes its default, and a bad part, track or
// key is dropped from its list.
TEST(EffectTemplateTest, WrongMembersFallBackToDefaults) {
  EffectAssets assets;
  assets.write("Odd", R"({
    "size": [40, "wide"],
    "sound": 7,
    "parts": [
      "not a part",
      {"name": "Blob", "shape": "hexagon", "color": "red"},
      {"name": "Label", "shape": "text", "size": [80, 20]}
    ],
    "animation": {"tracks": [{"target": "spin", "keys": [[0, 1]]},
                             {"target": "alpha", "keys": [[0, 1], [0.5], [1, 0]]}]}
  })");
  auto ctx = assets.context();
  const auto odd = EffectTemplate::Load(ctx->resources(), "Odd", ctx->log());
  ASSERT_TRUE(odd);
  // One bad number spoils the pair: the valid 40 is not kept beside a default height.
  EXPECT_EQ(odd->size, (Vec2{100, 100}));
  EXPECT_EQ(odd->sound, "");
  // Of three entries the first is a string, so "Blob" moves up to index 0 and "Label" to index 1.
  ASSERT_EQ(odd->parts.size(), 2u) << "a part that is not an object is left out";
  // "hexagon" is no known shape and becomes a circle; the color given as a string becomes opaque
  // white.
  EXPECT_EQ(odd->parts[0].shape, Shape::Circle);
  EXPECT_EQ(odd->parts[0].color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(odd->parts[0].size, (Vec2{100, 100})) << "the effect's size";
  // "Label" has no fontSize, so it comes from its height of 20: 0.6 x 20 = 12.
  EXPECT_FLOAT_EQ(odd->parts[1].fontSize, 12) << "six tenths of the part's height";
  const AnimState* play = odd->animation->state(odd->animation->defaultState);
  ASSERT_NE(play, nullptr);
  // The asset gives no duration. The expected 1 equals the time of the last valid key, [1, 0].
  EXPECT_FLOAT_EQ(play->duration, 1);
  // The "spin" track goes, which puts the "alpha" track at index 0 for the next check.
  ASSERT_EQ(play->tracks.size(), 1u) << "an unknown target is left out";
  EXPECT_EQ(play->tracks[0].keys.size(), 2u) << "a malformed key is left out";

  assets.write("Bare", "{}");
  auto again = assets.context();
  const auto bare = EffectTemplate::Load(again->resources(), "Bare", again->log());
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->parts.empty());
  // Even an empty object yields an animation with a default state, so both are dereferenced here
  // unchecked.
  EXPECT_FLOAT_EQ(bare->animation->state(bare->animation->defaultState)->duration, 0);
}

TEST(EffectTemplateTest, ACopyIsATreeOfItsPartsThatPlaysOnceAndSoundsAsItAppears) {
  Context ctx{test::testOptions()};
  // Installed before the copy is made, because the sound plays inside Instantiate and would
  // otherwise go unrecorded.
  auto& audio = RecordingAudioBackend::install(ctx.audio());
  World world{ctx};
  const auto coin = EffectTemplate::Load(ctx.resources(), "CoinVFX", ctx.log());
  ASSERT_TRUE(coin);

  // Without a size argument the copy keeps the authored 96 x 96.
  Node& vfx = coin->Instantiate(world.root(), "CoinVFX");
  EXPECT_EQ(vfx.name(), "CoinVFX");
  EXPECT_EQ(vfx.parent(), &world.root());
  EXPECT_EQ(vfx.rect().sizeDelta, (Vec2{96, 96}));
  // One child for each part, in the order of the parts, so child(i) can be compared with parts[i].
  ASSERT_EQ(vfx.childCount(), 5u);
  EXPECT_EQ(vfx.child(1).name(), "Coin");
  ASSERT_NE(vfx.child(1).image(), nullptr);
  EXPECT_EQ(vfx.child(1).image()->shape, Shape::Circle);
  EXPECT_FALSE(vfx.child(1).image()->raycastTarget) << "effects never catch the pointer";
  ASSERT_NE(vfx.child(4).text(), nullptr);
  EXPECT_EQ(vfx.child(4).text()->text, "+1");
  EXPECT_EQ(vfx.child(4).rect().anchoredPosition, coin->parts[4].offset) << "each part sits at its offset";

  // No frame has run yet, so the play can only come from the Instantiate call itself.
  ASSERT_EQ(audio.plays.size(), 1u) << "its sound plays as it appears";
  EXPECT_EQ(audio.plays[0].clip, "coin");
  // The pitch is checked as a range, so the test does not depend on one exact value.
  EXPECT_GE(audio.plays[0].pitch, 0.95f);
  EXPECT_LE(audio.plays[0].pitch, 1.1f);

  auto* animator = vfx.getBehaviour<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isPlaying());
  for (int i = 0; i < 75; ++i) world.frame();  // a little over its 1.2 s
  EXPECT_FALSE(animator->isPlaying()) << "played once";
  // Running the animation to its end adds no second play.
  EXPECT_EQ(audio.plays.size(), 1u);

  // The template is not used up by a copy, and a second one may take the same name under the same
  // parent.
  coin->Instantiate(world.root(), "CoinVFX");
  EXPECT_EQ(audio.plays.size(), 2u) << "every copy sounds";
}

TEST(EffectTemplateTest, AnEffectWithoutASoundIsSilent) {
  EffectAssets assets;
  assets.write("Quiet", R"({"parts": [{"name": "Dot"}]})");
  auto ctx = assets.context();
  auto& audio = RecordingAudioBackend::install(ctx->audio());
  World world{*ctx};
  const auto quiet = EffectTemplate::Load(ctx->resources(), "Quiet", ctx->log());
  ASSERT_TRUE(quiet);
  quiet->Instantiate(world.root(), "Quiet");
  EXPECT_TRUE(audio.plays.empty());
}

TEST(EffectTemplateTest, ACopyFittedToASizeScalesEveryPartWithIt) {
  EffectAssets assets;
  assets.write("Burst", R"({"size": [100, 50], "parts": [
      {"name": "Flash", "shape": "circle", "size": [80, 40], "offset": [10, -5]},
      {"name": "Word", "shape": "text", "text": "!", "size": [20, 10], "fontSize": 10}]})");
  auto ctx = assets.context();
  World world{*ctx};
  const auto burst = EffectTemplate::Load(ctx->resources(), "Burst", ctx->log());
  ASSERT_TRUE(burst);
  // 300 x 200 over the authored 100 x 50 gives a factor of 3 across and 4 up, applied to each axis
  // separately.
  Node& vfx = burst->Instantiate(world.root(), "Burst", {300, 200});
  EXPECT_EQ(vfx.rect().sizeDelta, (Vec2{300, 200}));
  // 80 x 3 = 240 and 40 x 4 = 160.
  EXPECT_EQ(vfx.child(0).rect().sizeDelta, (Vec2{240, 160}));
  // Offsets scale like sizes and keep their sign: 10 x 3 = 30 and -5 x 4 = -20.
  EXPECT_EQ(vfx.child(0).rect().anchoredPosition, (Vec2{30, -20}));
  ASSERT_NE(vfx.child(1).text(), nullptr);
  // The smaller factor is 3, so 10 becomes 30; the larger one would give 40.
  EXPECT_FLOAT_EQ(vfx.child(1).text()->style.size, 30)
      << "text grows with the smaller scale, so it still fits";
}

}  // namespace
}  // namespace tb
