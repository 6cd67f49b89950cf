/*
 * Checks the path from a JSON recipe to a playable clip. The synthesize() tests measure the
 * samples themselves: length, pitch, peak and repeatability, and how malformed recipes are
 * reported and kept within bounds. The SoundBank tests look clips up by name, either made on first
 * use or prepared ahead on another thread. The shipped recipes go through the same bank and must
 * stay within limits of length and loudness.
 */
#include "engine/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sound_bank.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

float peakOf(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

bool allFinite(const AudioClip& clip) {
  return std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); });
}

// Upward zero crossings per second over [from, to) seconds: the frequency of a plain tone.
float frequencyBetween(const AudioClip& clip, float from, float to) {
  // The window must lie inside the clip, since the sample indexes are not checked against its
  // size.
  const auto a = static_cast<std::size_t>(from * clip.sampleRate);
  const auto b = static_cast<std::size_t>(to * clip.sampleRate);
  int crossings = 0;
  for (std::size_t i = a + 1; i < b; ++i) {
    // Each rise through zero is one period of a plain tone. The count is whole, so one crossing
    // more or less shifts the result by 1 / (to - from): 1.25 Hz over 0.8 s, but 10 Hz over 0.1 s,
    // which is why the glide checks need a wider tolerance.
    if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
  }
  return crossings / (to - from);
}

// The sink discards the text, but the log keeps its lines, so tests can still check that lines()
// is empty.
Log quietLog() {
  return Log([](LogLevel, std::string_view) {});
}

struct ShippedSound {
  const char* name;
  float minSeconds;
  float maxSeconds;
};

// GoogleTest finds this function by argument type and uses it to name the parameter in its output;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const ShippedSound& s, std::ostream* os) { *os << s.name; }

class ShippedSounds : public testing::TestWithParam<ShippedSound> {};

TEST_P(ShippedSounds, AreShortAudibleAndNeverClip) {
  Log log = quietLog();
  Resources resources(TB_ASSETS_DIR, log);
  SoundBank bank(resources, log);
  auto clip = bank.clip(GetParam().name);
  ASSERT_NE(clip, nullptr);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_GE(clip->seconds(), GetParam().minSeconds);
  EXPECT_LE(clip->seconds(), GetParam().maxSeconds);
  EXPECT_TRUE(allFinite(*clip));
  EXPECT_LE(peakOf(*clip), kSynthPeak);
  EXPECT_GE(peakOf(*clip), 0.1f) << "too quiet to hear";
  // Starts and ends at rest, so playing it does not click.
  EXPECT_LT(std::abs(clip->samples.front()), 0.01f);
  EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedSounds,
                         testing::Values(ShippedSound{"click", 0.02f, 0.15f},
                                         ShippedSound{"button", 0.02f, 0.15f},
                                         ShippedSound{"land", 0.05f, 0.3f}, ShippedSound{"merge", 0.2f, 0.8f},
                                         ShippedSound{"coin", 0.2f, 0.8f},
                                         ShippedSound{"gameover", 0.6f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, LastsUntilTheLastPartialEndsUnlessADurationIsGiven) {
  Log log = quietLog();
  const Json recipe = Json::parse(R"({"partials": [{"duration": 0.1}, {"start": 0.2, "duration": 0.15}]})");
  // The last partial ends at 0.2 + 0.15 = 0.35 s, and 0.35 × 44100 = 15435 samples. The gap
  // between 0.1 and 0.2 s counts towards the length.
  EXPECT_EQ(synthesize(recipe, "a", log).samples.size(), 15435u);  // 0.35 s

  Json cut = recipe;
  cut["duration"] = 0.05;
  // A duration on the recipe itself wins even when it cuts partials off: 0.05 × 44100 = 2205
  // samples.
  EXPECT_EQ(synthesize(cut, "b", log).samples.size(), 2205u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(SoundSynth, PlaysTheRequestedPitchAndGlides) {
  Log log = quietLog();
  // With no attack or release the tone keeps its level for the whole second, and the measured
  // window leaves out both ends.
  const auto steady = synthesize(
      Json::parse(R"({"partials": [{"frequency": 440, "duration": 1, "attack": 0, "release": 0}]})"), "a",
      log);
  EXPECT_NEAR(frequencyBetween(steady, 0.1f, 0.9f), 440, 3);

  const auto glide = synthesize(
      Json::parse(R"({"partials": [{"frequency": 400, "frequencyEnd": 800, "duration": 1, "release": 0}]})"),
      "b", log);
  EXPECT_NEAR(frequencyBetween(glide, 0.0f, 0.1f), 414, 15);  // exponential: 400 · 2^0.05 on average
  // The middle of this window is 0.95 s, where the pitch is 400 · 2^0.95, about 773 Hz. A linear
  // glide would be at 780 here, within the tolerance, but at 420 in the first window.
  EXPECT_NEAR(frequencyBetween(glide, 0.9f, 1.0f), 773, 15);
}

TEST(SoundSynth, LoudRecipesAreScaledBelowTheClippingLevel) {
  Log log = quietLog();
  Json recipe = {{"partials", Json::array()}};
  for (int i = 0; i < 8; ++i)
    recipe["partials"].push_back({{"wave", "square"}, {"frequency", 220}, {"gain", 1}});
  const auto clip = synthesize(recipe, "loud", log);
  // Checked from both sides: the mix must not pass the limit, and it must not be scaled down
  // further than needed either.
  EXPECT_NEAR(peakOf(clip), kSynthPeak, 1e-4);
}

TEST(SoundSynth, NoiseRepeatsForTheSameSeed) {
  Log log = quietLog();
  auto noise = [&](int seed) {
    return synthesize(Json{{"partials", {{{"wave", "noise"}, {"frequency", 3000}, {"seed", seed}}}}}, "n",
                      log)
        .samples;
  };
  // Compares all samples, so equal seeds have to give exactly the same noise, not merely a similar
  // one.
  EXPECT_EQ(noise(4), noise(4));
  EXPECT_NE(noise(4), noise(5));
}

struct BadRecipe {
  const char* label;
  const char* json;
  bool silent;  // nothing playable is left: a short silent clip
};

void PrintTo(const BadRecipe& r, std::ostream* os) { *os << r.label; }

class MalformedRecipes : public testing::TestWithParam<BadRecipe> {};

TEST_P(MalformedRecipes, GiveABoundedClipAndALogLine) {
  std::vector<std::string> lines;
  Log log([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const auto clip = synthesize(Json::parse(GetParam().json), "bad", log);
  EXPECT_FALSE(lines.empty());
  // Every line has to carry the name passed to synthesize(), so that a reader of the log can tell
  // which recipe is at fault.
  for (const auto& line : lines) EXPECT_NE(line.find("Sound bad"), std::string::npos) << line;
  // Even a recipe with nothing to play gives some samples, so callers need not handle an empty
  // clip.
  EXPECT_FALSE(clip.samples.empty());
  EXPECT_LE(clip.seconds(), kSynthMaxSeconds);
  EXPECT_TRUE(allFinite(clip));
  EXPECT_LE(peakOf(clip), kSynthPeak);
  // In the silent cases no partial is usable, for example because its length is zero. In the
  // others a bad field must not cost the whole sound: a partial with an unknown wave or wrongly
  // typed values is still heard, and a duration of 1e30 is cut to fit the maximum.
  if (GetParam().silent) {
    EXPECT_LE(clip.seconds(), 0.1f);
    EXPECT_EQ(peakOf(clip), 0.0f);
  } else {
    EXPECT_GT(peakOf(clip), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecipes,
    testing::Values(BadRecipe{"NotAnObject", R"([1, 2])", true}, BadRecipe{"Number", R"(3)", true},
                    BadRecipe{"NoPartials", R"({"gain": 1})", true},
                    BadRecipe{"PartialsNotAList", R"({"partials": {"frequency": 440}})", true},
                    BadRecipe{"EmptyPartials", R"({"partials": []})", true},
                    BadRecipe{"OnlyJunkPartials", R"({"partials": [1, "x", null]})", true},
                    BadRecipe{"ZeroLength", R"({"partials": [{"duration": 0}]})", true},
                    BadRecipe{"WrongTypes",
                              R"({"partials": [{"frequency": "high", "gain": [1], "duration": true}]})",
                              false},
                    BadRecipe{"HugeDurations",
                              R"({"duration": 1e9, "partials": [{"start": 1, "duration": 1e30}]})", false},
                    BadRecipe{"NegativeValues",
                              R"({"partials": [{"frequency": -5, "gain": -1, "attack": -1, "duration": 0.1},
                                               {"gain": 0.5, "duration": 0.1}]})",
                              false},
                    BadRecipe{"UnknownWave", R"({"partials": [{"wave": "kazoo"}]})", false},
                    BadRecipe{"AboveNyquist", R"({"partials": [{"wave": "saw", "frequency": 1e7}]})", false}),
    [](const auto& info) { return std::string(info.param.label); });

class SoundBankTest : public testing::Test {
 protected:
  void SetUp() override {
    // Creates the assets folder along with Sounds. The output streams below create files but not
    // folders, so this has to come first.
    std::filesystem::create_directories(dir_.path() / "assets" / "Sounds");
    write("assets/Sounds/tap.json", R"({"partials": [{"frequency": 900, "duration": 0.05}]})");
    write("assets/Sounds/broken.json", "{ not json");
    write("assets/Sounds/kazoo.json", R"({"partials": [{"wave": "kazoo", "duration": 0.05}]})");
    // Valid recipes outside the Sounds folder: a name must not reach them.
    write("assets/secret.json", R"({"partials": [{"duration": 0.05}]})");
    write("outside.json", R"({"partials": [{"duration": 0.05}]})");
    resources_.emplace(dir_.path() / "assets", log_);
    bank_.emplace(*resources_, log_);
  }
  void write(const std::string& relative, const std::string& body) {
    std::ofstream(dir_.path() / relative) << body;
  }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // bank, which may have work on another thread, goes before the resources and log it was given,
  // and the folder goes last. The log's sink writes to lines_, so that comes before the log.
  test::TempDir dir_;
  std::vector<std::string> lines_;
  Log log_{[this](LogLevel, std::string_view line) { lines_.emplace_back(line); }};
  std::optional<Resources> resources_;  // made once the files exist: the catalog is listed at start
  std::optional<SoundBank> bank_;
};

TEST_F(SoundBankTest, SynthesisesAClipOnceAndKeepsIt) {
  auto first = bank_->clip("tap");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "tap");
  EXPECT_EQ(first->samples.size(), 2205u);
  // Compares pointers, not samples: the second request must return the very same clip.
  EXPECT_EQ(bank_->clip("tap"), first);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundBankTest, UnknownNamesGiveNothingAndOneLogLineEach) {
  EXPECT_EQ(bank_->clip("missing"), nullptr);
  EXPECT_EQ(bank_->clip("missing"), nullptr);
  // The failure is remembered, so a sound requested over and over does not fill the log.
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("missing"), std::string::npos);
}

TEST_F(SoundBankTest, NamesCannotReachFilesOutsideTheSoundsFolder) {
  // From the Sounds folder, ../secret plus the .json ending would lead to a valid recipe that does
  // exist, so a null result means the name was refused and not that the file was absent. The last
  // two are other ways of spelling tap, which is known only by its bare name.
  for (const char* name :
       {"../secret", "../../outside", "secret", "/etc/passwd", "", "Sounds/tap", "tap.json"}) {
    EXPECT_EQ(bank_->clip(name), nullptr) << name;
  }
}

TEST_F(SoundBankTest, AMalformedRecipeGivesNothing) {
  EXPECT_EQ(bank_->clip("broken"), nullptr);
  EXPECT_FALSE(lines_.empty());
}

// Made at start on another thread: the clips served are those made on first use, and what the
// synthesis had to say reaches the log all the same.
TEST_F(SoundBankTest, PreparedClipsAreServedAsTheyWouldBeMadeOnFirstUse) {
  // This bank is never prepared, so it shows what synthesis on first use gives for the same files.
  SoundBank lazy(*resources_, log_);
  bank_->prepareAll();
  bank_->prepareAll();  // a second call neither restarts nor doubles the work
  const auto tap = bank_->clip("tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->samples, lazy.clip("tap")->samples);
  EXPECT_EQ(bank_->clip("tap"), tap);
  // The report about kazoo must already be in the log when the request for tap returns. If it
  // arrived later, it would land after this clear and fail the check below.
  lines_.clear();
  ASSERT_NE(bank_->clip("kazoo"), nullptr);
  EXPECT_TRUE(lines_.empty()) << "the prepared clip is not made again";
  EXPECT_EQ(bank_->clip("broken"), nullptr);
  EXPECT_EQ(bank_->clip("missing"), nullptr);
  lazy.clip("kazoo");
  EXPECT_FALSE(lines_.empty());
}

TEST_F(SoundBankTest, APreparationLogsWhatTheSynthesisReports) {
  bank_->prepareAll();
  // The request is for a different sound than the one complained about: collecting any prepared
  // clip brings out the reports of the whole preparation.
  bank_->clip("tap");
  EXPECT_TRUE(
      std::ranges::any_of(lines_, [](const std::string& l) { return l.find("kazoo") != std::string::npos; }));
}

}  // namespace
}  // namespace tb
