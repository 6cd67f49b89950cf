// The sound device opens beside the first frames: the game plays silently until it is ready, then
// the device takes over and what its opening logged reaches the game's log.
#include "app/audio_opener.h"

#include <future>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "support/test_context.h"

namespace tb {
namespace {

// The promise holds the opening back until the test releases it, so the "not yet" state is checked
// without relying on timing. The opening must run beside the test's thread: if the constructor
// waited for it, set_value would never be reached.
TEST(AudioOpenerTest, TheDeviceIsInstalledOnceItIsOpenAndNotBefore) {
  Context ctx(test::testOptions());
  std::promise<void> deviceReady;
  RecordingAudioBackend* opened = nullptr;
  AudioOpener opener(
      [&, ready = deviceReady.get_future().share()](Log& log) -> std::unique_ptr<AudioBackend> {
        ready.wait();
        log.info("Audio: the slow device is open");
        auto backend = std::make_unique<RecordingAudioBackend>(ctx.audio());
        opened = backend.get();
        return backend;
      });
  // Backends are compared by address, which shows whether the very same object is still in place.
  AudioBackend* silent = &ctx.audio().backend();
  EXPECT_FALSE(opener.installWhenReady(ctx)) << "the frame goes on without waiting";
  EXPECT_EQ(&ctx.audio().backend(), silent);
  // From here the opening can finish, but at no fixed moment, so the test polls as a frame loop
  // would.
  deviceReady.set_value();
  while (!opener.installWhenReady(ctx)) std::this_thread::yield();
  EXPECT_EQ(&ctx.audio().backend(), opened);
  EXPECT_TRUE(ctx.log().contains("the slow device is open"));
  EXPECT_TRUE(opener.installWhenReady(ctx)) << "and stays installed";
}

// A null backend still counts as finished: installWhenReady has to return true, or the loop below
// would never end. The backend in place before stays.
TEST(AudioOpenerTest, NoDeviceLeavesTheGameSilentWithItsReasonLogged) {
  Context ctx(test::testOptions());
  AudioOpener opener([](Log& log) -> std::unique_ptr<AudioBackend> {
    log.warning("Audio: no sound device (none here); playing silently");
    return nullptr;
  });
  AudioBackend* silent = &ctx.audio().backend();
  while (!opener.installWhenReady(ctx)) std::this_thread::yield();
  EXPECT_EQ(&ctx.audio().backend(), silent);
  EXPECT_TRUE(ctx.log().contains("no sound device"));
}

}  // namespace
}  // namespace tb
