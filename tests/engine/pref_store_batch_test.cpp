// Writes that belong together reach the file together: a batch is one transaction however many
// writes it holds, a frame is one batch, a write of what is stored writes nothing, and the journal
// is copied back into the file only when asked (the world asks once the screen is at rest).
#include <string>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/pref_store.h"
#include "engine/world.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace tb {
namespace {

class PrefStoreBatch : public ::testing::Test {
 protected:
  PrefStoreBatch() {
    store_.onCommit([this] { ++commits_; });
  }
  std::optional<std::string> InTheFile(const std::string& key) { return test::StoredValue(path_, key); }

  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db");
  Log log_{[](LogLevel, std::string_view) {}};
  PrefStore store_{path_, log_};
  int commits_ = 0;
};

TEST_F(PrefStoreBatch, WritesInNestedBatchesReachTheFileTogetherWhenTheOutermostEnds) {
  {
    PrefStore::Batch move(store_);
    store_.setInt("coins", 3);
    {
      PrefStore::Batch inner(store_);
      store_.setString("board", "[1,2]");
    }
    store_.retryPending();  // the periodic retry waits for the batch too
    EXPECT_EQ(store_.getInt("coins"), 3) << "reads see a batch's writes at once";
    EXPECT_EQ(store_.getString("board"), "[1,2]");
    EXPECT_FALSE(InTheFile("coins")) << "nothing is in the file before the outermost batch ends";
    EXPECT_FALSE(InTheFile("board"));
    EXPECT_EQ(commits_, 0);
  }
  EXPECT_EQ(commits_, 1) << "one transaction";
  EXPECT_EQ(InTheFile("coins"), "3");
  EXPECT_EQ(InTheFile("board"), "[1,2]");
}

TEST_F(PrefStoreBatch, AWriteOfWhatIsStoredWritesNothing) {
  store_.setInt("n", 1);
  store_.setString("s", "text");
  ASSERT_EQ(commits_, 2);
  store_.setInt("n", 1);
  store_.setString("s", "text");
  store_.copyValue("n", "n");
  EXPECT_EQ(commits_, 2) << "nothing changed";
  store_.setString("n", "1");
  EXPECT_EQ(commits_, 3) << "the same digits as text are another value";
  {
    PrefStore::Batch batch(store_);
    store_.setInt("m", 5);
    store_.setInt("m", 6);
    store_.setInt("m", 5);
  }
  EXPECT_EQ(commits_, 4);
  EXPECT_EQ(InTheFile("m"), "5");
}

TEST_F(PrefStoreBatch, TheJournalIsCopiedBackOnlyWhenAsked) {
  int pages = 0;
  for (int i = 0; i < 200; ++i) {
    store_.setInt("n", i);
    ASSERT_GE(store_.journalPages(), pages) << "no write copies the journal back, write " << i;
    pages = store_.journalPages();
  }
  EXPECT_GT(pages, 100);
  store_.checkpoint();
  EXPECT_EQ(store_.journalPages(), 0);
  EXPECT_EQ(InTheFile("n"), "199");
}

// Writes two values in every frame it is asked to.
class Saver final : public Behaviour {
 public:
  int frames = 0;

 protected:
  void update(float) override {
    if (frames == 0) return;
    --frames;
    context().prefs().setInt("board", frames);
    context().prefs().setInt("coins", frames * 2);
  }
};

// At rest the journal goes back once some moves' worth has gathered: a few frames' writes wait
// for more, and a checkpoint never runs while something moves.
TEST(PrefStoreInTheWorld, AFrameIsOneTransactionAndTheJournalGoesBackOnceTheScreenRests) {
  test::TempDir dir;
  auto options = test::testOptions();
  options.prefsPath = dir.file("prefs.db");
  Context ctx(std::move(options));
  World world(ctx);
  auto& saver = world.root().createChild("Saver").addBehaviour<Saver>();
  world.frame();  // the saver starts
  int commits = 0;
  ctx.prefs().onCommit([&] { ++commits; });
  saver.frames = 3;
  Node& mover = world.root().createChild("Mover");
  mover.destroyAfter(0.5f);  // something still moves on screen
  for (int i = 0; i < 3; ++i) world.frame();
  EXPECT_EQ(commits, 3) << "one commit per frame for its two writes";
  const int fewPages = ctx.prefs().journalPages();
  EXPECT_GT(fewPages, 0);
  for (int i = 0; i < 40; ++i) world.frame();
  EXPECT_FALSE(world.busy());
  EXPECT_EQ(ctx.prefs().journalPages(), fewPages) << "a few frames' writes wait for more";

  Node& again = world.root().createChild("Again");
  again.destroyAfter(60.0f);
  saver.frames = 1000;
  for (int i = 0; i < 1000 && ctx.prefs().journalPages() < PrefStore::kRestCheckpointPages; ++i) world.frame();
  ASSERT_GE(ctx.prefs().journalPages(), PrefStore::kRestCheckpointPages);
  saver.frames = 0;
  world.frame();
  EXPECT_GE(ctx.prefs().journalPages(), PrefStore::kRestCheckpointPages) << "no checkpoint while the screen moves";
  again.destroy();
  for (int i = 0; i < 3 && ctx.prefs().journalPages() > 0; ++i) world.frame();
  EXPECT_FALSE(world.busy());
  EXPECT_EQ(ctx.prefs().journalPages(), 0) << "checkpointed once at rest";
  ctx.prefs().onCommit(nullptr);
}

}  // namespace
}  // namespace tb
