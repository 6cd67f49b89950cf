// One store file, one user: a second store on a file in use is kept off it entirely, and the
// lock goes with its holder, however that ends.
#include "engine/store_lock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "support/file_bytes.h"
#include "support/killed_child.h"
#include "support/other_program.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class StoreLockTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db");
  Log log_{[](LogLevel, std::string_view) {}};
};

TEST_F(StoreLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  {
    StoreLock first(path_);
    EXPECT_EQ(first.state(), StoreLock::State::Held);
    // The temporary lock is gone at the end of this statement, and its failed attempt must not
    // disturb the first holder.
    EXPECT_EQ(StoreLock(path_).state(), StoreLock::State::InUse);
  }
  EXPECT_EQ(StoreLock(path_).state(), StoreLock::State::Held);
}

TEST_F(StoreLockTest, AKilledHolderLeavesNoStaleLock) {
  const auto child = test::runAndKill(
      [&](const test::Report& report) {
        StoreLock lock(path_);
        report(lock.state() == StoreLock::State::Held ? 1 : 0);
        // The child never leaves this loop, so the lock's destructor does not run. Only the end of
        // the process can release the lock.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      },
      std::chrono::milliseconds(300));
  ASSERT_TRUE(child.killedBySignal);
  // The single report of 1 proves that the child really held the lock before it was killed;
  // without it the last check would pass for nothing.
  ASSERT_EQ(child.reports, std::vector<std::uint64_t>{1});
  EXPECT_EQ(StoreLock(path_).state(), StoreLock::State::Held);
}

TEST_F(StoreLockTest, AFolderWithoutRoomForTheLockLeavesTheStoreUnguarded) {
  // An ordinary file stands where the folder would have to be, so no lock file can be created
  // under that path.
  std::ofstream(dir_.file("a-file")) << "not a folder";
  const StoreLock lock(dir_.file("a-file/prefs.db"));
  EXPECT_EQ(lock.state(), StoreLock::State::Unavailable);
  EXPECT_FALSE(lock.error().empty());
}

TEST_F(StoreLockTest, AStoreOnAFileInUseNeitherReadsNorWritesIt) {
  PrefStore first(path_, log_);
  first.setString("UserProgress", R"({"coins":5})");
  // The -wal file is included because SQLite puts new commits there first, so a write could leave
  // the main file unchanged.
  const std::string before = test::FileBytes(path_) + test::FileBytes(path_ + "-wal");
  {
    PrefStore second(path_, log_);
    EXPECT_TRUE(second.inUse());
    EXPECT_FALSE(second.persistent());
    EXPECT_FALSE(second.hasKey("UserProgress")) << "nothing of the other copy's saves is read";
    second.setString("UserProgress", R"({"coins":0})");
    // Finishing reports success although the value set above was never written to the file.
    EXPECT_TRUE(second.finish());
    EXPECT_TRUE(second.takeNotices().empty()) << "the app tells the player, in its own words";
  }
  EXPECT_EQ(test::FileBytes(path_) + test::FileBytes(path_ + "-wal"), before);
  EXPECT_FALSE(first.inUse());
  // The first store must still be able to save after the second has come and gone, and a separate
  // reader confirms that the value reached the file.
  first.setString("UserProgress", R"({"coins":6})");
  EXPECT_EQ(test::OtherProgram(path_).value("UserProgress"), R"({"coins":6})");
}

TEST(StoreLockMemory, InMemoryStoresNeedNoLock) {
  Log log([](LogLevel, std::string_view) {});
  // Both use the same name, yet each has its own database in memory, so there is no shared file to
  // guard.
  PrefStore a(":memory:", log), b(":memory:", log);
  EXPECT_FALSE(a.inUse());
  EXPECT_FALSE(b.inUse());
}

}  // namespace
}  // namespace tb
