/*
 * Checks sound in two layers: the resampler as plain arithmetic on generated sine tones, and the
 * SDL backend by playing such tones through a real device interface. Resampled tones are judged by
 * their length and by a frequency counted from zero crossings, so no reference recordings are
 * needed. The backend tests watch voice ids and the number of voices playing, and wait in real
 * time for the sounds to finish.
 */
#include "platform/sdl/sdl_audio.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/pitch_resampler.h"
#include "support/scoped_env.h"

namespace tb {
namespace {

std::shared_ptr<const AudioClip> tone(float hz, float seconds, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return clip;
}

// Counts upward zero crossings, one per period, and divides by the duration. A 440 Hz tone of
// 22050 samples at 44100 Hz has 219 after its start, giving 219 x 44100 / 22050 = 438 Hz, which is
// why callers allow about 2%.
float frequencyOf(const std::vector<float>& samples, int rate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
  }
  return crossings * static_cast<float>(rate) / samples.size();
}

TEST(PitchResampler, AHigherPitchIsShorterAndHigher) {
  const auto clip = tone(440, 0.5f);
  struct Case {
    float pitch;
    float expectedPitch;  // after clamping
  };
  // Pitch 2 halves 22050 samples to 11025 and doubles 440 Hz to 880. Pitches out of range are
  // clamped, and NaN counts as 1.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{0.5f, 0.5f}, Case{1.5f, 1.5f}, Case{0.75f, 0.75f},
                        Case{100, kMaxPitch}, Case{0, kMinPitch}, Case{NAN, 1}}) {
    const auto out = resampleForPitch(*clip, c.pitch, 44100);
    const float expectedLength = clip->samples.size() / c.expectedPitch;
    EXPECT_NEAR(static_cast<float>(out.size()), expectedLength, expectedLength * 0.005f)
        << "pitch " << c.pitch;
    EXPECT_NEAR(frequencyOf(out, 44100), 440 * c.expectedPitch, 440 * c.expectedPitch * 0.02f)
        << "pitch " << c.pitch;
  }
}

TEST(PitchResampler, ConvertsAClipsOwnRateToTheDevices) {
  const auto clip = tone(440, 0.5f, 22050);
  const auto out = resampleForPitch(*clip, 1, 44100);
  // Half a second at 22050 Hz is 11025 samples, which become 22050 at the device's rate; 110 is
  // 0.5% of that.
  EXPECT_NEAR(static_cast<float>(out.size()), 22050, 110);
  EXPECT_NEAR(frequencyOf(out, 44100), 440, 9);
  EXPECT_TRUE(resampleForPitch(AudioClip{}, 2, 44100).empty());
}

// SDL's dummy audio driver (set for these tests) consumes sound in real time without hardware.
TEST(SdlAudioBackend, PlaysOverlappingSoundsToTheirEnd) {
  Log log([](LogLevel, std::string_view) {});
  auto audio = SdlAudioBackend::open(log);
  ASSERT_NE(audio, nullptr) << (log.lines().empty() ? "" : log.lines().front());
  const auto clip = tone(660, 0.08f);
  const VoiceId first = audio->play(clip, 1.0f, 0.5f, 0);
  audio->play(clip, 1.5f, 0.5f, 0);
  audio->play(clip, 0.8f, 1.0f, 0);
  EXPECT_EQ(audio->play(nullptr, 1.0f, 1.0f, 0), 0u);
  // Three sounds were started, but they last under a tenth of a second or so and play in real
  // time, so one may already have ended.
  EXPECT_GE(audio->playing(), 2u);
  EXPECT_EQ(audio->play(clip, 1.0f, 0.5f, first), first) << "a source's voice starts again";
  audio->setMasterVolume(0.25f, 0);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
  // The limit of 3000 ms makes a voice that never ends fail the test instead of hanging it.
  for (int waited = 0; audio->playing() > 0 && waited < 3000; waited += 10) SDL_Delay(10);
  EXPECT_EQ(audio->playing(), 0u);
}

TEST(SdlAudioBackend, WithoutADeviceLogsOneLineAndGivesNothing) {
  // Must be set before open(), which picks the driver.
  test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log log([](LogLevel, std::string_view) {});
  EXPECT_EQ(SdlAudioBackend::open(log), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace tb
