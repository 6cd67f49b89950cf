// The preference store when the file makes trouble: another program holding it locked, a file
// or folder that cannot be written, a damaged page, values of SQLite's other types, and names
// that look like SQLite URIs. In each, no save is lost and the player is told once.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/world.h"
#include "support/as_ordinary_user.h"
#include "support/other_program.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Each test makes trouble for a store in a temporary folder through a second connection, changed
// file modes or overwritten bytes, then checks two sides: what the store answers and reports, and
// what the file holds. Whole-file byte copies taken before and after show whether a file was
// touched. Inner scopes close a store or connection before the next step reopens, damages or
// compares its file, so the order of the blocks matters.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using test::AsOrdinaryUser;
using test::OtherProgram;

// Members are built in declaration order: dir_ must stay above path_, which is made from it.
// GoogleTest builds a new fixture for each test, so no file or log line carries over.
class PrefStoreTrouble : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db");
  Log log_{[](LogLevel, std::string_view) {}};
};

TEST_F(PrefStoreTrouble, AWriteTheLockHoldsBackIsKeptReadBackAndWrittenOnceTheLockIsGone) {
  PrefStore store(path_, log_);
  // Puts an older value in the file before the lock, so reading 2 coins below can only come from
  // the write still held back.
  store.setString("UserProgress", "{\"coins\":1}");
  OtherProgram other(path_);
  // A plain BEGIN would take no lock until a later statement needed one, and the saves below would
  // go straight through.
  other.exec("BEGIN IMMEDIATE");  // holds the write lock

  store.setString("UserProgress", "{\"coins\":2}");
  store.setInt("Sfx", 0);
  EXPECT_EQ(store.pendingWrites(), 2u);
  EXPECT_EQ(store.getString("UserProgress"), "{\"coins\":2}");  // the game sees what it wrote
  EXPECT_EQ(store.getInt("Sfx", 1), 0);
  EXPECT_TRUE(store.hasKey("Sfx"));
  EXPECT_EQ(log_.lines().size(), 1u) << "one line for the whole streak of failures";

  // Saving keeps failing: the player is told once.
  for (int i = 0; i < 3 * PrefStore::kFailuresBeforeNotice; ++i) store.retryPending();
  // The loop ran three times the notice threshold, so a store that spoke up at each multiple would
  // give three notices here. Taking them also empties the list, as the second call shows.
  const auto notices = store.takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("cannot be saved"), std::string::npos) << notices[0];
  EXPECT_TRUE(store.takeNotices().empty());

  other.exec("COMMIT");
  store.retryPending();
  EXPECT_EQ(store.pendingWrites(), 0u);
  // Read through the other connection, so the value comes from the file and not from the store's
  // kept writes.
  EXPECT_EQ(other.value("UserProgress"), "{\"coins\":2}");
  EXPECT_EQ(other.value("Sfx"), "0");
  EXPECT_TRUE(log_.contains("saving works again"));
}

TEST_F(PrefStoreTrouble, KeptWritesGoInTogetherAtTheRetryAndWhenTheStoreCloses) {
  {
    PrefStore store(path_, log_);
    OtherProgram other(path_);
    other.exec("BEGIN IMMEDIATE");
    store.setInt("a", 1);
    other.exec("COMMIT");
    store.setInt("b", 2);  // joins the kept one without trying: the lock was there a moment ago
    // The lock is already gone here, so a count of 2 shows that "b" was queued behind "a" rather
    // than written ahead of it.
    EXPECT_EQ(store.pendingWrites(), 2u);
    store.retryPending();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(other.value("a"), "1");
    EXPECT_EQ(other.value("b"), "2");

    // This time nothing calls retryPending() after the lock goes, which leaves closing the store
    // as the only chance for "c" to be written.
    other.exec("BEGIN IMMEDIATE");
    store.setInt("c", 3);
    other.exec("COMMIT");
  }  // closing writes what is still kept
  OtherProgram check(path_);
  EXPECT_EQ(check.value("b"), "2");
  EXPECT_EQ(check.value("c"), "3");
}

TEST_F(PrefStoreTrouble, ThePlayingGameRetriesKeptWritesOnItsOwn) {
  ContextOptions options;
  options.prefsPath = path_;
  options.logSink = [](LogLevel, std::string_view) {};
  Context ctx(options);
  World world(ctx);
  {
    OtherProgram other(path_);
    other.exec("BEGIN IMMEDIATE");
    ctx.prefs().setInt("Sfx", 0);
    // A full retry interval passes under the lock, and the write must still be pending at its end.
    for (int i = 0; i < static_cast<int>(World::kPrefsRetryFrames); ++i) world.frame();
    EXPECT_EQ(ctx.prefs().pendingWrites(), 1u);
    other.exec("COMMIT");
  }
  // The second interval runs without the lock. The test never calls retryPending(), so the frames
  // themselves must bring the write in.
  for (int i = 0; i < static_cast<int>(World::kPrefsRetryFrames); ++i) world.frame();
  EXPECT_EQ(ctx.prefs().pendingWrites(), 0u);
  EXPECT_EQ(OtherProgram(path_).value("Sfx"), "0");
}

struct ReadOnlyCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  bool fileReadOnly;
  bool folderReadOnly;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
  // instead of the struct's raw bytes.
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class PrefStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefStoreReadOnly, ShowsTheSavesKeepsChangesForTheRunAndSaysSoOnce) {
  test::TempDir dir;
  const fs::path folder = dir.path() / "profile";
  const std::string path = (folder / "prefs.db").string();
  Log log([](LogLevel, std::string_view) {});
  {
    // Written while the folder still allows it, and closed at the end of the block before the
    // bytes are read for comparison.
    PrefStore store(path, log);
    store.setString("UserProgress", "{\"coins\":7}");
  }
  const std::string before = readFile(path);
  // Others need execute permission on the outer folder, or the ordinary user could not reach the
  // profile folder inside it.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // Run as root, the test hands the file to the ordinary user it becomes below; what that user
  // may not do comes from the modes.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  fs::permissions(path, GetParam().fileReadOnly
                            ? fs::perms::owner_read | fs::perms::others_read
                            : fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // Execute permission stays even in the read-only case, since the file could not be opened
  // without it. Dropping write stops new files beside the database, which is why a writable file
  // in such a folder must still count as read-only.
  fs::permissions(folder, GetParam().folderReadOnly ? fs::perms::owner_read | fs::perms::owner_exec |
                                                          fs::perms::others_read | fs::perms::others_exec
                                                    : fs::perms::all);
  {
    // Declared before the store, so it is destroyed after it and the store both opens and closes
    // while this is in force.
    AsOrdinaryUser user;
    PrefStore store(path, log);
    EXPECT_TRUE(store.readOnly());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getString("UserProgress"), "{\"coins\":7}");
    store.setString("UserProgress", "{\"coins\":8}");
    EXPECT_EQ(store.getString("UserProgress"), "{\"coins\":8}");
    const auto notices = store.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("will not be kept"), std::string::npos) << notices[0];
    store.setString("UserProgress", "{\"coins\":9}");
    EXPECT_TRUE(store.takeNotices().empty());
  }
  // Deleting entries from a folder needs write permission on it, so this comes back before the
  // temporary folder goes.
  fs::permissions(folder, fs::perms::all);
  // Neither the 8 nor the 9 coins may have reached the file: it must match byte for byte.
  EXPECT_EQ(readFile(path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", true, false},
                                           ReadOnlyCase{"ReadOnlyFolder", false, true},
                                           ReadOnlyCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTrouble, ADamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
  {
    PrefStore store(path_, log_);
    // 200 values of 500 bytes make about 100,000 bytes, so the file reaches well past the offset
    // damaged below.
    for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
  }
  {
    // Another tool switched the file back to a rollback journal; then a page went bad.
    OtherProgram other(path_);
    // Leaving write-ahead mode moves the log's content into the main file, so no newer copy of a
    // page can hide the damage.
    other.exec("PRAGMA journal_mode=DELETE");
  }
  {
    // Opening for both reading and writing keeps the content; out alone would truncate the file.
    std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 3);
    const std::string garbage(600, '\xA5');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  const std::string damaged = readFile(path_);

  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    if (launch == 2) {
      std::ofstream(path_, std::ios::binary | std::ios::trunc) << damaged;
      // These side files belong to the fresh store of the first launch and must not be paired with
      // the restored damaged file.
      fs::remove(path_ + "-wal");
      fs::remove(path_ + "-shm");
    }
    PrefStore store(path_, log_);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("key1"));
    store.setInt("fresh", 1);
    EXPECT_EQ(store.getInt("fresh"), 1);
    const auto notices = store.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("damaged"), std::string::npos) << notices[0];
  }
  // Each damaged file keeps its own name; neither was changed.
  EXPECT_EQ(readFile(path_ + ".damaged"), damaged);
  // The first launch already took the plain ".damaged" name, so the second copy gets a number
  // instead of overwriting it.
  EXPECT_EQ(readFile(path_ + ".damaged.2"), damaged);
  EXPECT_TRUE(log_.contains("is damaged"));
}

TEST_F(PrefStoreTrouble, ValuesOfOtherTypesAreCopiedAsTheyAre) {
  { PrefStore store(path_, log_); }
  {
    OtherProgram other(path_);
    // The blob starts with a zero byte, so a copy made through a C string would come out empty.
    other.exec("INSERT INTO prefs VALUES ('int', 42), ('real', 1.5), ('blob', x'00FF41'), ('text', 'hi')");
  }
  PrefStore store(path_, log_);
  EXPECT_EQ(store.typeOf("int"), PrefStore::ValueType::Integer);
  EXPECT_EQ(store.typeOf("real"), PrefStore::ValueType::Other);
  EXPECT_EQ(store.typeOf("blob"), PrefStore::ValueType::Other);
  EXPECT_EQ(store.typeOf("text"), PrefStore::ValueType::Text);
  EXPECT_EQ(store.typeOf("none"), PrefStore::ValueType::Missing);
  for (const char* key : {"int", "real", "blob", "text"})
    EXPECT_TRUE(store.copyValue(key, std::string(key) + ".copy"));
  EXPECT_FALSE(store.copyValue("none", "none.copy"));
  EXPECT_FALSE(store.hasKey("none.copy"));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // Pairs each key with its ".copy" and counts the equal pairs. Types are compared too, so a 42
  // copied as the text '42' would not count. Four keys were copied, hence 4.
  sqlite3_prepare_v2(db,
                     "SELECT count(*) FROM prefs a JOIN prefs b ON b.key = a.key || '.copy' "
                     "WHERE a.value IS b.value AND typeof(a.value) = typeof(b.value)",
                     -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST(PrefStorePath, ANameThatLooksLikeAUriIsThatFileExactly) {
  test::TempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  Log log([](LogLevel, std::string_view) {});
  {
    PrefStore store("file:prefs.db?mode=memory", log);
    EXPECT_TRUE(store.persistent());
    store.setInt("a", 1);
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // The working directory belongs to the whole process, so it is put back before the temporary
  // folder is removed.
  fs::current_path(old);
  std::sort(names.begin(), names.end());
  // Read as a URI, the name would have given an in-memory database and no such file. The question
  // mark and what follows must survive in both names.
  EXPECT_EQ(names, (std::vector<std::string>{"file:prefs.db?mode=memory", "file:prefs.db?mode=memory.lock"}));
}

}  // namespace
}  // namespace tb
