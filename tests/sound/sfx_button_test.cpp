// The sound toggle: what the stored "Sfx" value means, the snapshot and icon it applies from the
// first frame, each click through the engine's pointer, and what the effects sound like after.
#include "sound/sfx_button.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "sound/play_sfx.h"
#include "support/test_context.h"

namespace tb {
namespace {

class SfxButtonTest : public ::testing::Test {
 protected:
  // The toggle: a 96-unit square at (100, 100) with its icon as a child.
  SfxButton& makeButton() {
    Node& node = world.root().createChild("sound");
    // Anchored to the canvas corner with its pivot in the middle, the square's centre is the
    // anchored position itself, so it spans 52 to 148 on both axes and click() hits its middle.
    node.rect().anchorMin = node.rect().anchorMax = {0, 0};
    node.rect().pivot = {0.5f, 0.5f};
    node.rect().anchoredPosition = {100, 100};
    node.rect().sizeDelta = {96, 96};
    node.setGraphic<Image>();
    Node& icon = node.createChild("icon");
    // The icon must not catch the pointer, or a press could land on it instead of on the toggle
    // beneath.
    icon.setGraphic<Image>().raycastTarget = false;
    // The fields below are filled in after the behaviour is added; that is early enough because
    // the toggle applies them in the first frame, so a test must finish its setup before
    // world.frame().
    auto& button = node.addBehaviour<SfxButton>();
    button.icon = &icon;
    button.sfxOn = {"SfxOn", "Icons/sfx_on"};
    button.sfxOff = {"SfxOff", "Icons/sfx_off"};
    return button;
  }
  // Needs a toggle whose icon is set and has an image; the test without an icon must not call it.
  static std::string picture(const SfxButton& button) { return button.icon->image()->picture; }
  void click() {
    // Press and release fall on the same point with no frame between them, so what a test checks
    // right after click() was done by the click itself.
    world.events().pointerDown({100, 100});
    world.events().pointerUp({100, 100});
  }
  std::optional<int> stored() {
    // A missing key has to stay distinct from a stored number, because first launch is expected to
    // leave the store untouched.
    if (!ctx.prefs().hasKey("Sfx")) return std::nullopt;
    return ctx.prefs().getInt("Sfx");
  }

  Context ctx{test::testOptions()};
  World world{ctx};
  RecordingAudioBackend& audio = RecordingAudioBackend::install(ctx.audio());
};

TEST(SfxButtonIsOn, OnlyAStoredOneMeansOn) {
  struct Case {
    std::optional<int> stored;
    bool on = false;
  };
  // A missing key counts as on, but any other integer than 1 counts as off, so 5, -1 and 2 behave
  // like 0.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {5, false}, {-1, false}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    Context ctx(test::testOptions());
    if (c.stored) ctx.prefs().setInt("Sfx", *c.stored);
    EXPECT_EQ(SfxButton::IsOn(ctx.prefs()), c.on);
  }
}

TEST(SfxButtonIsOn, WritesOneAndZero) {
  Context ctx(test::testOptions());
  SfxButton::SetIsOn(ctx.prefs(), false);
  // The fallback 9 is neither value that can be written, so a key that was never stored would fail
  // the check.
  EXPECT_EQ(ctx.prefs().getInt("Sfx", 9), 0);
  SfxButton::SetIsOn(ctx.prefs(), true);
  EXPECT_EQ(ctx.prefs().getInt("Sfx", 9), 1);
}

TEST_F(SfxButtonTest, FirstLaunchIsOnFromTheFirstFrameAndWritesNothing) {
  auto& button = makeButton();
  EXPECT_EQ(ctx.audio().currentSnapshot(), "") << "applied at the start, not when added";
  world.frame();
  EXPECT_EQ(ctx.audio().currentSnapshot(), "SfxOn");
  EXPECT_EQ(picture(button), "Icons/sfx_on");
  // Exactly one change is expected: the start sets the full volume once, with no fade.
  ASSERT_EQ(audio.volumeChanges.size(), 1u);
  EXPECT_EQ(audio.volumeChanges[0].volume, 1.0f);
  EXPECT_EQ(audio.volumeChanges[0].seconds, 0.0f) << "at once";
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(SfxButtonTest, AStoredChoiceIsAppliedAtTheStart) {
  struct Case {
    int stored = 0;
    const char* snapshot = nullptr;
    const char* icon = nullptr;
    float volume = 0;
  };
  const Case cases[] = {{1, "SfxOn", "Icons/sfx_on", 1.0f},
                        {0, "SfxOff", "Icons/sfx_off", 0.0f},
                        {5, "SfxOff", "Icons/sfx_off", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ctx.prefs().setInt("Sfx", c.stored);
    // Changes recorded for the previous case are dropped, so the volume checked below was set by
    // this toggle.
    audio.clear();
    auto& button = makeButton();
    world.frame();
    EXPECT_EQ(ctx.audio().currentSnapshot(), c.snapshot);
    EXPECT_EQ(picture(button), c.icon);
    ASSERT_FALSE(audio.volumeChanges.empty());
    EXPECT_EQ(audio.volumeChanges.back().volume, c.volume);
    // Removing the toggle leaves the next case with just the one it builds.
    button.node().destroyImmediate();
  }
}

// Since 5 reads as off, the click flips to on and writes 1, which also replaces the odd value in
// the store.
TEST_F(SfxButtonTest, ADamagedValueReadsAsOffAndTheNextClickTurnsSoundOn) {
  ctx.prefs().setInt("Sfx", 5);
  auto& button = makeButton();
  world.frame();
  click();
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(ctx.audio().currentSnapshot(), "SfxOn");
  EXPECT_EQ(picture(button), "Icons/sfx_on");
}

TEST_F(SfxButtonTest, AnOddStoredValueIsLoggedOnceEvenWhenTheToggleIsBuiltAgain) {
  // A null `logged` means that no warning may appear. The text case ends in a line break, which
  // the log has to show escaped as \n so that the warning stays on one line.
  const struct {
    std::function<void(PrefStore&)> store;
    const char* logged;
  } cases[] = {
      {[](PrefStore& p) { p.setInt("Sfx", 5); }, "the stored \"Sfx\" value is 5, neither 0 (off) nor 1 (on)"},
      {[](PrefStore& p) { p.setInt("Sfx", -1); }, "value is -1,"},
      {[](PrefStore& p) { p.setString("Sfx", "on\n"); }, "value is the text \"on\\n\""},
      {[](PrefStore& p) { p.setInt("Sfx", 0); }, nullptr},
      {[](PrefStore& p) { p.setInt("Sfx", 1); }, nullptr},
      {[](PrefStore&) {}, nullptr},
  };
  for (const auto& c : cases) {
    Context context{test::testOptions()};
    World scene{context};
    c.store(context.prefs());
    // Three toggles are built one after another in the same context, so a warning remembered only
    // by the toggle itself would be logged three times.
    for (int build = 0; build < 3; ++build) {
      scene.clear();
      scene.root().createChild("sound").addBehaviour<SfxButton>();
      scene.frame();
    }
    int lines = 0;
    // Counting by the common start of the message catches a repeated warning whatever value it
    // reports; each matching line adds 1.
    for (const auto& l : context.log().lines()) lines += l.find("SfxButton: the stored") != std::string::npos;
    if (c.logged) {
      SCOPED_TRACE(c.logged);
      EXPECT_EQ(lines, 1);
      EXPECT_TRUE(context.log().contains(c.logged));
    } else {
      EXPECT_EQ(lines, 0);
    }
  }
}

// Only a stored integer other than 1 means off; a text (even "0") is no integer and reads as the
// default, on. The warning says what the player hears.
TEST_F(SfxButtonTest, TheWarningForAnOddValueSaysWhetherTheSoundIsOn) {
  const struct {
    std::function<void(PrefStore&)> store;
    const char* snapshot;
    const char* logged;
  } cases[] = {
      {[](PrefStore& p) { p.setString("Sfx", "0"); }, "SfxOn", "the sound is on until it is switched off"},
      {[](PrefStore& p) { p.setString("Sfx", "off"); }, "SfxOn", "the sound is on until it is switched off"},
      {[](PrefStore& p) { p.setInt("Sfx", 5); }, "SfxOff", "the sound is off until it is switched on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    Context context{test::testOptions()};
    RecordingAudioBackend::install(context.audio());
    World scene{context};
    c.store(context.prefs());
    auto& button = scene.root().createChild("sound").addBehaviour<SfxButton>();
    button.sfxOn = {"SfxOn", "Icons/sfx_on"};
    button.sfxOff = {"SfxOff", "Icons/sfx_off"};
    scene.frame();
    // The snapshot and the wording are checked together, so the warning cannot claim one state
    // while the mixer is in the other.
    EXPECT_EQ(context.audio().currentSnapshot(), c.snapshot);
    EXPECT_TRUE(context.log().contains(c.logged));
  }
}

TEST_F(SfxButtonTest, TogglingTwiceReturnsToWhereItStarted) {
  struct Case {
    std::optional<int> stored;
    std::optional<int> afterTwo;  // a missing key is written as 1 by the first click
    const char* snapshot = nullptr;
    const char* icon = nullptr;
  };
  // A missing key reads as on, so the first change stores 0 and the second stores 1: the sound is
  // back where it began, but the key now exists. A stored 0 goes to 1 and back to 0.
  const Case cases[] = {{std::nullopt, 1, "SfxOn", "Icons/sfx_on"},
                        {1, 1, "SfxOn", "Icons/sfx_on"},
                        {0, 0, "SfxOff", "Icons/sfx_off"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    Context context(test::testOptions());
    World w(context);
    if (c.stored) context.prefs().setInt("Sfx", *c.stored);
    Node& node = w.root().createChild("sound");
    node.setGraphic<Image>();
    auto& button = node.addBehaviour<SfxButton>();
    // The toggle's own node serves as its icon here, so the picture is read from that node's
    // image.
    button.icon = &node;
    button.sfxOn = {"SfxOn", "Icons/sfx_on"};
    button.sfxOff = {"SfxOff", "Icons/sfx_off"};
    w.frame();

    // ChangeState is called directly, so this test does not depend on the pointer or on where the
    // node lies.
    button.ChangeState();
    EXPECT_NE(context.audio().currentSnapshot(), c.snapshot);
    EXPECT_NE(node.image()->picture, c.icon);
    button.ChangeState();
    EXPECT_EQ(context.audio().currentSnapshot(), c.snapshot);
    EXPECT_EQ(node.image()->picture, c.icon);
    // The fallback -100 is not a value the toggle stores, so a key lost on the way would show up
    // as a mismatch.
    EXPECT_EQ(context.prefs().getInt("Sfx", -100), c.afterTwo.value_or(-100));
  }
}

TEST_F(SfxButtonTest, EachClickFlipsAndStoresTheChoiceAtOnce) {
  auto& button = makeButton();
  world.frame();
  // The toggle was given no button by the test, so the one found here appeared by the end of the
  // first frame.
  ASSERT_NE(button.node().getBehaviour<Button>(), nullptr) << "a button was added to catch the clicks";
  click();
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(ctx.audio().currentSnapshot(), "SfxOff");
  EXPECT_EQ(picture(button), "Icons/sfx_off");
  click();
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(ctx.audio().currentSnapshot(), "SfxOn");
}

TEST_F(SfxButtonTest, UsesTheButtonAlreadyOnItsNode) {
  auto& sfxButton = makeButton();
  // The button is added before the first frame, so it is already there when the toggle starts and
  // looks for one.
  auto& button = sfxButton.node().addBehaviour<Button>();
  world.frame();
  // The two are the toggle and the button added above.
  EXPECT_EQ(sfxButton.node().behaviours().size(), 2u) << "no second button";
  button.interactable = false;
  click();
  EXPECT_EQ(stored(), std::nullopt) << "a disabled toggle does nothing";
  button.interactable = true;
  click();
  EXPECT_EQ(stored(), 0);
}

TEST_F(SfxButtonTest, MutingIsTheMixersJobAndSilencesEveryEffect) {
  makeButton();
  auto& sfx = world.root().createChild("merge").addBehaviour<PlaySfx>(AudioSource{}, 1.0f, 1.0f, false);
  auto clip = std::make_shared<AudioClip>();
  clip->name = "merge";
  sfx.source.clip = clip;
  // This frame applies the "SfxOn" snapshot; without it the first play would be recorded before
  // any snapshot was set.
  world.frame();
  sfx.Play();
  click();
  sfx.Play();
  ASSERT_EQ(audio.plays.size(), 2u);
  EXPECT_EQ(audio.plays[0].snapshot, "SfxOn");
  EXPECT_EQ(audio.plays[1].snapshot, "SfxOff") << "the effect still plays; the mixer mutes it";
  // The mute is a volume change to 0 over 0 seconds, so it takes effect without a fade.
  EXPECT_EQ(audio.volumeChanges.back().volume, 0.0f);
  EXPECT_EQ(audio.volumeChanges.back().seconds, 0.0f);
}

TEST_F(SfxButtonTest, AMissingIconIsReportedAndTheMixerStillSwitches) {
  auto& button = makeButton();
  // The icon is taken away before the first frame, because the toggle reports a missing one when
  // it starts.
  button.icon = nullptr;
  world.frame();
  EXPECT_TRUE(ctx.log().contains("SfxButton on \"sound\" has no icon image"));
  // Nothing is stored, so the toggle starts as on and one change leads to off; only the picture is
  // lost without an icon.
  button.ChangeState();
  EXPECT_EQ(ctx.audio().currentSnapshot(), "SfxOff");
}

}  // namespace
}  // namespace tb
