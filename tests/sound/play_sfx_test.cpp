// PlaySfx: the pitch it picks, and when it plays on its own — every time its object is enabled,
// unless told not to.
#include "sound/play_sfx.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "support/test_context.h"

namespace tb {
namespace {

// The clip holds 441 silent samples, since the tests read only what the recording backend notes;
// the name is what tells one clip from another there.
std::shared_ptr<const AudioClip> clip(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(441, 0.0f);
  return c;
}

class PlaySfxTest : public ::testing::Test {
 protected:
  // Each call makes a new node, so each effect has a source of its own even though the nodes share
  // a name. With playOnAwake true the first play is already recorded when this returns.
  PlaySfx& add(float minPitch, float maxPitch, bool playOnAwake, float volume = 1.0f) {
    return world.root().createChild("sfx").addBehaviour<PlaySfx>(AudioSource{clip("merge"), 1.0f, volume},
                                                                 minPitch, maxPitch, playOnAwake);
  }

  Context ctx{test::testOptions()};
  // The order of these members matters: the world is built on the context and must be destroyed
  // before it, and the backend is installed into the context's audio.
  World world{ctx};
  RecordingAudioBackend& audio = RecordingAudioBackend::install(ctx.audio());
};

TEST_F(PlaySfxTest, TheDefaultsPlayAtExactlyTheRecordedPitch) {
  // playOnAwake is true by default, but the source has no clip when it is added, so the single
  // play counted below comes from the explicit Play().
  auto& sfx = world.root().createChild("sfx").addBehaviour<PlaySfx>();
  EXPECT_EQ(sfx.minPitch, 1.0f);
  EXPECT_EQ(sfx.maxPitch, 1.0f);
  EXPECT_TRUE(sfx.playOnAwake);
  sfx.source.clip = clip("click");
  sfx.Play();
  ASSERT_EQ(audio.plays.size(), 1u) << "a source without a clip, as added, plays nothing";
  EXPECT_EQ(audio.plays.back().clip, "click");
  EXPECT_EQ(audio.plays.back().pitch, 1.0f);
}

// A board's sounds are named when it is built and taken from the sound bank at their first play;
// a name the bank does not know plays nothing, then and later.
TEST_F(PlaySfxTest, ANamedClipIsTakenFromTheBankWhenItFirstPlays) {
  struct Case {
    std::string name;
    std::size_t plays;
  };
  for (const Case& c : {Case{"click", 1}, Case{"no-such-sound", 0}}) {
    audio.plays.clear();
    auto& sfx = add(1.0f, 1.0f, false);
    // add() supplies a "merge" clip; clearing it leaves the name as the only way to find a sound.
    sfx.source.clip = nullptr;
    sfx.clipName = c.name;
    sfx.Play();
    sfx.Play();
    // Both calls count: "click" gives 2 · 1 = 2 plays, the unknown name 2 · 0 = 0.
    ASSERT_EQ(audio.plays.size(), 2 * c.plays) << c.name;
    if (c.plays > 0) {
      EXPECT_EQ(audio.plays.back().clip, c.name);
    }
  }
}

TEST_F(PlaySfxTest, PlayingAgainRestartsItsOwnVoiceInsteadOfAddingOne) {
  auto& first = add(1.0f, 1.0f, false);
  auto& second = add(1.0f, 1.0f, false);
  first.Play();
  first.Play();
  second.Play();
  ASSERT_EQ(audio.plays.size(), 3u);
  EXPECT_FALSE(audio.plays[0].restarted);
  EXPECT_TRUE(audio.plays[1].restarted);
  EXPECT_EQ(audio.plays[1].voice, audio.plays[0].voice);
  EXPECT_NE(audio.plays[2].voice, audio.plays[0].voice) << "another source has a voice of its own";
}

TEST_F(PlaySfxTest, EqualBoundsGiveThatExactPitchEveryTime) {
  for (float pitch : {1.0f, 0.5f, 1.7f, 2.0f}) {
    SCOPED_TRACE(pitch);
    audio.clear();
    auto& sfx = add(pitch, pitch, false);
    for (int i = 0; i < 20; ++i) sfx.Play();
    ASSERT_EQ(audio.plays.size(), 20u);
    // The comparison is exact on purpose: a pitch computed from the bounds with any rounding error
    // would fail here.
    for (const auto& play : audio.plays) EXPECT_EQ(play.pitch, pitch);
  }
}

TEST_F(PlaySfxTest, ThePitchIsDrawnFromTheClosedRangeAndVaries) {
  auto& sfx = add(0.9f, 1.1f, false, 0.7f);
  for (int i = 0; i < 200; ++i) sfx.Play();
  // Both start values lie outside 0.9 … 1.1, so the first play replaces them.
  float lowest = 10, highest = 0;
  for (const auto& play : audio.plays) {
    EXPECT_GE(play.pitch, 0.9f);
    EXPECT_LE(play.pitch, 1.1f);
    EXPECT_EQ(play.volume, 0.7f);
    lowest = std::min(lowest, play.pitch);
    highest = std::max(highest, play.pitch);
  }
  // The range is 0.2 wide, so these limits ask for a pitch in its lowest quarter and one in its
  // highest; 200 evenly spread draws practically cannot miss either.
  EXPECT_LT(lowest, 0.95f);
  EXPECT_GT(highest, 1.05f);
  EXPECT_EQ(sfx.source.pitch, audio.plays.back().pitch) << "the source keeps the pitch it last played at";
}

TEST_F(PlaySfxTest, TheSameSeedGivesTheSamePitches) {
  // Each call builds a fresh context from the seed, so its five draws start at the beginning of
  // the sequence; a shared context would carry on where the previous call stopped.
  auto pitches = [](std::uint64_t seed) {
    Context c(test::testOptions(seed));
    World w(c);
    auto& rec = RecordingAudioBackend::install(c.audio());
    auto& sfx =
        w.root().createChild("sfx").addBehaviour<PlaySfx>(AudioSource{clip("land")}, 0.8f, 1.2f, false);
    for (int i = 0; i < 5; ++i) sfx.Play();
    std::vector<float> out;
    for (const auto& p : rec.plays) out.push_back(p.pitch);
    return out;
  };
  EXPECT_EQ(pitches(7), pitches(7));
  EXPECT_NE(pitches(7), pitches(8));
}

TEST_F(PlaySfxTest, PlaysOnEveryEnableWhenAskedTo) {
  struct Case {
    bool playOnAwake = true;
    std::size_t afterAdding = 0, afterReenabling = 0, afterReactivating = 0;
  };
  // With playOnAwake the count goes up by one at each step: 1 on adding, 2 after the behaviour is
  // switched off and on, 3 after its node is.
  const Case cases[] = {{true, 1, 2, 3}, {false, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playOnAwake);
    audio.clear();
    auto& sfx = add(1.0f, 1.0f, c.playOnAwake);
    EXPECT_EQ(audio.plays.size(), c.afterAdding);
    world.frame();
    EXPECT_EQ(audio.plays.size(), c.afterAdding) << "frames alone play nothing";
    sfx.setEnabled(false);
    sfx.setEnabled(true);
    EXPECT_EQ(audio.plays.size(), c.afterReenabling);
    sfx.node().setActive(false);
    sfx.node().setActive(true);
    EXPECT_EQ(audio.plays.size(), c.afterReactivating);
    sfx.node().destroyImmediate();
  }
}

TEST_F(PlaySfxTest, AnEffectUnderAnInactiveParentWaitsUntilItIsShown) {
  Node& parent = world.root().createChild("effects");
  parent.setActive(false);
  parent.createChild("pop").addBehaviour<PlaySfx>(AudioSource{clip("pop")});
  EXPECT_TRUE(audio.plays.empty());
  // Showing the parent enables the child's behaviour for the first time, which is what triggers
  // the play.
  parent.setActive(true);
  ASSERT_EQ(audio.plays.size(), 1u);
  EXPECT_EQ(audio.plays[0].clip, "pop");
}

}  // namespace
}  // namespace tb
