/*
 * Mixes short hand-made voices and compares the output sample by sample, covering volumes,
 * restarts, limiting, master fades and the cap on voices. Each mix call moves the sounding voices
 * forward, so the order of add and mix calls decides what is heard.
 */
#include "platform/sdl/voice_mixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace tb {
namespace {

// Mixes `frames` stereo frames and returns the left channel.
std::vector<float> mixLeft(VoiceMixer& mixer, int frames) {
  // The filler value shows up in the results if mix adds to the buffer or skips part of it.
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2, 99.0f);
  mixer.mix(stereo.data(), frames);
  std::vector<float> left;
  for (int f = 0; f < frames; ++f) {
    EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]);
    left.push_back(stereo[2 * f]);
  }
  return left;
}

TEST(VoiceMixer, AddsVoicesAtTheirVolumeAndFallsSilentWhenTheyEnd) {
  VoiceMixer mixer(100);
  mixer.add({0.2f, 0.2f, 0.2f}, 1.0f);
  mixer.add({0.4f}, 0.5f);
  EXPECT_EQ(mixer.playing(), 2u);
  const auto out = mixLeft(mixer, 4);
  // Both voices sound: 0.2 * 1.0 + 0.4 * 0.5 = 0.4. The second then ends, leaving 0.2.
  EXPECT_FLOAT_EQ(out[0], 0.4f);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.2f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST(VoiceMixer, RestartingASoundingVoicePlaysItFromTheBeginningAlone) {
  VoiceMixer mixer(100);
  const auto voice = mixer.add({0.1f, 0.2f, 0.3f}, 1.0f);
  // Two of the three samples are used up, so the voice is still sounding when it is restarted.
  mixLeft(mixer, 2);
  EXPECT_EQ(mixer.add({0.5f, 0.6f}, 1.0f, voice), voice);
  EXPECT_EQ(mixer.playing(), 1u) << "no second voice joins the first";
  auto out = mixLeft(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.6f);

  // Once it has ended, the same id starts a new voice.
  const auto again = mixer.add({0.7f}, 1.0f, voice);
  EXPECT_NE(again, voice);
  EXPECT_EQ(mixer.playing(), 1u);
}

TEST(VoiceMixer, LimitsTheSumInsteadOfWrapping) {
  VoiceMixer mixer(100);
  // Four voices add up to 3.6 and then -3.6, well outside the range of -1 to 1.
  for (int i = 0; i < 4; ++i) mixer.add({0.9f, -0.9f}, 1.0f);
  const auto out = mixLeft(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(VoiceMixer, TheMasterVolumeGlidesLinearlyOrJumps) {
  VoiceMixer mixer(100);
  mixer.add(std::vector<float>(300, 1.0f), 1.0f);
  mixer.setMasterVolume(0, 1.0f);  // over 100 frames
  const auto out = mixLeft(mixer, 150);
  // Halfway through the fade; the tolerance allows for the gain stepping before or after each
  // frame.
  EXPECT_NEAR(out[49], 0.5f, 0.02f);
  EXPECT_NEAR(out[99], 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(out[149], 0.0f);
  EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.0f);
  mixer.setMasterVolume(0.8f, 0);
  EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.8f);
}

TEST(VoiceMixer, WhenEverySlotIsBusyTheOldestVoiceMakesRoom) {
  VoiceMixer mixer(100, 2);
  mixer.add(std::vector<float>(10, 0.1f), 1.0f);
  mixer.add(std::vector<float>(10, 0.2f), 1.0f);
  mixer.add(std::vector<float>(10, 0.4f), 1.0f);
  EXPECT_EQ(mixer.playing(), 2u);
  // The first voice was dropped, which leaves 0.2 + 0.4.
  EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.6f);
}

TEST(VoiceMixer, BadVolumesAreClamped) {
  VoiceMixer mixer(100);
  mixer.add({0.5f}, 7.0f);
  mixer.add({0.5f}, -1.0f);
  mixer.add({0.5f}, NAN);
  // Only the first voice is heard, its volume cut from 7 to 1; the negative and NaN volumes count
  // as silence.
  EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.5f);
}

}  // namespace
}  // namespace tb
