// The preference store against real SQLite files: values and their stored types, the file's table
// as other tools see it, opening failures that fall back to memory, and a writer killed mid-run.
#include "engine/pref_store.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "engine/store_lock.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

// Most tests write through a PrefStore on a file in a temporary folder, then read back through the
// same store, a reopened one, or RawDb, a separate read-only SQLite connection that shows what is
// really in the file. The open-failure cases are parameterized: a BadFile prepares a folder, and
// one test body compares its files before and after the store has run. The crash test kills a
// writer process and holds the reopened file against the writes that process reported. Stores sit
// in inner scopes where a test needs them closed before the next step.
Log quietLog() {
  return Log([](LogLevel, std::string_view) {});
}

// Binary mode keeps the bytes exact, which the before-and-after comparison needs. A file that
// cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A second, raw connection to the file, as another tool would open it.
class RawDb {
 public:
  explicit RawDb(const std::string& path) {
    // Read-only, so this connection neither creates a missing file nor changes the one under test.
    // A failed open marks the test as failed but does not stop it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path;
    }
  }
  ~RawDb() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Every row of `sql`, each column as text (NULL as "NULL").
  std::vector<std::vector<std::string>> rows(const std::string& sql, std::optional<std::string> param = {}) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return out;
    }
    // The length of -1 makes SQLite read up to the first nul, so a key with a nul inside cannot be
    // looked up this way. SQLITE_TRANSIENT has SQLite take its own copy of the text.
    if (param) sqlite3_bind_text(stmt, 1, param->c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      auto& row = out.emplace_back();
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // SQLite gives a null pointer for NULL, and its text pointer lasts only until the next
        // step, so the row keeps a copy.
        const auto* t = sqlite3_column_text(stmt, c);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
    }
    // A statement left open would make sqlite3_close refuse to close the connection, and would
    // keep its read of the file open too.
    sqlite3_finalize(stmt);
    return out;
  }
  // Gives SQLite's own name for the stored type, such as "integer" or "text". The word "missing"
  // stands for no row at all, so a failed expectation tells an absent key from a wrong type.
  std::string typeOf(const std::string& key) {
    auto r = rows("SELECT typeof(value) FROM prefs WHERE key = ?1", key);
    return r.empty() ? "missing" : r[0][0];
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefStoreFile : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db");
  Log log_ = quietLog();
};

TEST_F(PrefStoreFile, IntegersReadBackExactly) {
  PrefStore store(path_, log_);
  ASSERT_TRUE(store.persistent());
  // The list ends with both limits of int. The default of 7 is not among the values, so a read
  // that missed could not pass for a match.
  for (int v : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
    store.setInt("n", v);
    EXPECT_EQ(store.getInt("n", 7), v);
  }
}

TEST_F(PrefStoreFile, StringsReadBackExactly) {
  PrefStore store(path_, log_);
  // The string with a nul is given its length, 3 + 1 + 6 = 10, because a plain literal would stop
  // at the nul. The empty string comes first, when the key does not exist yet, so storing it must
  // create the row.
  const std::vector<std::string> values = {"",
                                           "plain",
                                           "{\"coins\":3}",
                                           "κλειδί हिन्दी",
                                           std::string("nul\0inside", 10),
                                           std::string(100000, 'x'),
                                           "'); DROP TABLE prefs; --"};
  for (const auto& v : values) {
    store.setString("s", v);
    // The default differs from all the values, so an empty string that was stored is told apart
    // from a key that was not found.
    EXPECT_EQ(store.getString("s", "default"), v);
  }
  store.setString("empty view", std::string_view{});  // a null data pointer is still ""
  EXPECT_TRUE(store.hasKey("empty view"));
  EXPECT_EQ(store.getString("empty view", "default"), "");
}

TEST_F(PrefStoreFile, KeysAreDataNotSql) {
  PrefStore store(path_, log_);
  const std::vector<std::string> keys = {"",
                                         "UserProgress",
                                         "a'b",
                                         "x\" OR 1=1 --",
                                         "'); DROP TABLE prefs; --",
                                         std::string("nul\0key", 7),
                                         "Themes/../x"};
  int n = 0;
  // The keys get 1 to 7 in order, and the second loop counts again from 0, so two keys that shared
  // a row would show as a wrong number.
  for (const auto& k : keys) store.setInt(k, ++n);
  n = 0;
  for (const auto& k : keys) EXPECT_EQ(store.getInt(k), ++n) << k;
  // This is the part of the last key before its nul. It would exist if keys were cut off there.
  EXPECT_FALSE(store.hasKey("nul"));
  RawDb raw(path_);
  // One row per key also shows that the empty key was kept and that the quoted SQL in the keys did
  // not run.
  EXPECT_EQ(raw.rows("SELECT count(*) FROM prefs")[0][0], std::to_string(keys.size()));
}

TEST_F(PrefStoreFile, MissingKeysAndOtherTypesGiveTheDefault) {
  PrefStore store(path_, log_);
  store.setString("text", "12");
  store.setInt("number", 12);

  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_EQ(store.getInt("missing", 5), 5);
  EXPECT_EQ(store.getString("missing", "d"), "d");

  // A key holds one typed value; reading it as the other type is a miss, not a conversion.
  EXPECT_TRUE(store.hasKey("text"));
  EXPECT_TRUE(store.hasKey("number"));
  EXPECT_EQ(store.getInt("text", 5), 5);
  EXPECT_EQ(store.getString("number", "d"), "d");

  // Writing the other type replaces the value and its type.
  store.setInt("text", 3);
  EXPECT_EQ(store.getInt("text", 5), 3);
  EXPECT_EQ(store.getString("text", "d"), "d");
}

TEST_F(PrefStoreFile, TheFileHoldsOneTableWithTypedValues) {
  {
    PrefStore store(path_, log_);
    store.setInt("Sfx", 1);
    store.setString("UserProgress", "{}");
    store.setString("digits", "7");  // text that looks like a number stays TEXT
  }
  RawDb raw(path_);
  auto tables = raw.rows("SELECT name, sql FROM sqlite_master WHERE type = 'table'");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0][0], "prefs");
  // SQLite keeps the text of the statement that made the table, so a change in its wording or
  // spacing fails here. The value column has no declared type, so SQLite stores what it is given
  // without converting it, which is why "7" stays text.
  EXPECT_EQ(tables[0][1], "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  EXPECT_EQ(raw.typeOf("Sfx"), "integer");
  EXPECT_EQ(raw.typeOf("UserProgress"), "text");
  EXPECT_EQ(raw.typeOf("digits"), "text");
  // Write-ahead mode is recorded in the file itself, so a connection that never asked for it still
  // reports it.
  EXPECT_EQ(raw.rows("PRAGMA journal_mode")[0][0], "wal");
}

TEST_F(PrefStoreFile, ValuesSurviveReopening) {
  {
    PrefStore store(path_, log_);
    store.setInt("Sfx", 0);
    store.setString("kelvaro.tindlebox.language", "Hindi");
  }
  PrefStore again(path_, log_);
  EXPECT_TRUE(again.persistent());
  EXPECT_TRUE(again.hasKey("Sfx"));
  // The stored 0 differs from the default of 1, so a lost value cannot look like a kept one.
  EXPECT_EQ(again.getInt("Sfx", 1), 0);
  EXPECT_EQ(again.getString("kelvaro.tindlebox.language"), "Hindi");
}

TEST_F(PrefStoreFile, EachWriteIsCommittedWhenItReturns) {
  PrefStore store(path_, log_);
  store.setInt("a", 1);
  RawDb raw(path_);  // another connection sees only committed data
  EXPECT_EQ(raw.rows("SELECT value FROM prefs WHERE key = 'a'")[0][0], "1");
  // The store stays open throughout, so closing it cannot be what commits. rows() has finalized
  // its statement, so the next query starts a new read and can see this second write.
  store.setInt("a", 2);
  EXPECT_EQ(raw.rows("SELECT value FROM prefs WHERE key = 'a'")[0][0], "2");
}

TEST_F(PrefStoreFile, ValuesWrittenByOtherToolsThatDoNotFitReadAsTheDefault) {
  { PrefStore store(path_, log_); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // Each value would give something other than the default if it were converted: 4294967296 is
  // 2^32 and cuts down to 0 in 32 bits, 1.5 cuts down to 1, and the blob's single byte is the
  // letter A. The table is there because a store was opened and closed first.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('big', 4294967296), ('real', 1.5), ('blob', x'41')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  PrefStore store(path_, log_);
  EXPECT_EQ(store.getInt("big", -1), -1);
  EXPECT_EQ(store.getInt("real", -1), -1);
  EXPECT_EQ(store.getString("blob", "d"), "d");
  // The key counts as present even though getString will not return its value.
  EXPECT_TRUE(store.hasKey("blob"));
}

TEST_F(PrefStoreFile, CreatesTheMissingFolders) {
  // Two folder levels are missing, and one has a space in its name.
  const std::string nested = dir_.file("profiles/player one/prefs.db");
  PrefStore store(nested, log_);
  EXPECT_TRUE(store.persistent());
  store.setInt("x", 1);
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST(PrefStore, MemoryStoreWorksButDoesNotPersist) {
  Log log = quietLog();
  PrefStore store(":memory:", log);
  EXPECT_FALSE(store.persistent());
  store.setInt("a", 3);
  EXPECT_EQ(store.getInt("a"), 3);
  // Memory was asked for by name here, so it is no failure and nothing is logged, unlike the
  // fallback cases below.
  EXPECT_TRUE(log.lines().empty());
}

// Every way the file can be unusable ends in a logged error and a working in-memory store, with
// every file left as it was.
struct BadFile {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything and work from the
  // folder they are given.
  std::string (*make)(const test::TempDir& dir);  // prepares the folder, gives the path to open
  // GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }
};

// Maps the path of each regular file, at any depth, to its contents. Directories are left out, so
// in the Directory case the map taken before opening is empty.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out[e.path().string()] = readFile(e.path().string());
  }
  return out;
}

class PrefStoreOpenFailure : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefStoreOpenFailure, LogsAndFallsBackToMemoryWithoutTouchingTheFile) {
  test::TempDir dir;
  const std::string path = GetParam().make(dir);
  // Taken after the case has prepared its folder and before the store opens, so differences found
  // later come from the store.
  const auto before = filesUnder(dir.path());

  // Declared before the log, whose sink refers to it and must not outlive it. Lines below Error
  // level are ignored, so the counts below are of errors alone.
  std::vector<std::string> errors;
  Log log([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  {
    PrefStore store(path, log);
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot open \"" + path + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
    store.setInt("a", 4);
    store.setString("b", "kept");
    EXPECT_EQ(store.getInt("a"), 4);
    EXPECT_EQ(store.getString("b"), "kept");
  }
  // Counted again after the store has closed: neither the writes to memory nor the closing may log
  // another error.
  EXPECT_EQ(errors.size(), 1u);
  auto after = filesUnder(dir.path());
  // Erasing a path that is not in the map does nothing, so the check holds whether or not the lock
  // file was left there.
  after.erase(StoreLock::PathFor(path));  // the store's lock beside it, which is not the file
  // Whole maps are compared, so a stray file beside the database fails this just as changed
  // contents do.
  EXPECT_TRUE(after == before) << "a file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreOpenFailure,
                         ::testing::Values(BadFile{"Directory",
                                                   [](const test::TempDir& d) {
                                                     std::filesystem::create_directory(d.file("prefs.db"));
                                                     return d.file("prefs.db");
                                                   }},
                                           BadFile{"NotADatabase",
                                                   [](const test::TempDir& d) {
                                                     // SQLite opens such a file without complaint and
                                                     // rejects it when it first reads it, so a successful
                                                     // open alone does not prove the file usable.
                                                     std::ofstream(d.file("prefs.db"))
                                                         << "This is a saved game from another program.\n";
                                                     return d.file("prefs.db");
                                                   }},
                                           BadFile{"AnotherProgramsDatabase",
                                                   [](const test::TempDir& d) {
                                                     // A sound database that merely lacks the prefs
                                                     // table. The store has to refuse it rather than add
                                                     // a table of its own, which would change the file.
                                                     sqlite3* db = nullptr;
                                                     sqlite3_open(d.file("prefs.db").c_str(), &db);
                                                     sqlite3_exec(
                                                         db,
                                                         "CREATE TABLE scores (name TEXT, points INTEGER)",
                                                         nullptr, nullptr, nullptr);
                                                     sqlite3_close(db);
                                                     return d.file("prefs.db");
                                                   }},
                                           BadFile{"DatabaseWithAnotherPrefsTable",
                                                   [](const test::TempDir& d) {
                                                     // Here the table's name matches but its columns do
                                                     // not, so finding a table called prefs is not enough
                                                     // to accept the file.
                                                     sqlite3* db = nullptr;
                                                     sqlite3_open(d.file("prefs.db").c_str(), &db);
                                                     sqlite3_exec(db,
                                                                  "CREATE TABLE prefs (name TEXT, data BLOB)",
                                                                  nullptr, nullptr, nullptr);
                                                     sqlite3_close(db);
                                                     return d.file("prefs.db");
                                                   }},
                                           BadFile{"FolderIsAFile",
                                                   [](const test::TempDir& d) {
                                                     // A regular file stands where the parent folder
                                                     // should be, so the folder can be neither used nor
                                                     // created.
                                                     std::ofstream(d.file("profile")) << "x";
                                                     return d.file("profile/prefs.db");
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, UnreadableFileFallsBackToMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads files regardless of their mode";
  test::TempDir dir;
  const std::string path = dir.file("prefs.db");
  Log log = quietLog();
  {
    PrefStore store(path, log);
    store.setInt("a", 1);
  }
  // The store above has closed by now, so this affects the reopening below and not a file already
  // in use.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  PrefStore store(path, log);
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(log.contains("cannot open"));
  // The file holds 1 for this key. Getting the default shows that the memory store starts empty
  // and carries nothing over.
  EXPECT_EQ(store.getInt("a", 9), 9);
}

// A writer killed at a random moment: every write it reported as returned is in the file. It
// reports 2n after setting "counter" to n and 2n + 1 after writing "entry.<n>".
[[noreturn]] void writeUntilKilled(const std::string& path, const test::Report& report) {
  Log log([](LogLevel, std::string_view) {});
  PrefStore store(path, log);
  // Ending with a code instead of a signal fails the parent's killedBySignal check, and its
  // message then shows the 2.
  if (!store.persistent()) _exit(2);
  for (std::uint64_t n = 1;; ++n) {
    store.setInt("counter", static_cast<int>(n));
    // Sent only after the write has returned. Reporting first would claim a write that the kill
    // might still cut off.
    report(2 * n);
    store.setString("entry." + std::to_string(n), "value " + std::to_string(n));
    report(2 * n + 1);
  }
}

// Each round lets a writer run for a while in its own file, kills it, then reopens the file with a
// store and compares it with the reports.
TEST(PrefStoreCrash, EveryWriteThatReturnedSurvivesAKill) {
  test::TempDir dir;
  // The fixed seed repeats the same delays from run to run with the same library, though the
  // moment of the kill still varies.
  std::mt19937 rng(20240607);
  std::vector<int> delaysMs = {2, 8, 20, 45, 90};
  std::shuffle(delaysMs.begin(), delaysMs.end(), rng);
  std::size_t totalReports = 0;

  for (std::size_t round = 0; round < delaysMs.size(); ++round) {
    const auto delay =
        std::chrono::milliseconds(delaysMs[round] + std::uniform_int_distribution<int>(0, 5)(rng));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
    const std::string path = dir.file("crash" + std::to_string(round) + ".db");
    const auto child =
        test::runAndKill([&](const test::Report& report) { writeUntilKilled(path, report); }, delay);
    ASSERT_TRUE(child.killedBySignal) << "the writer ended on its own with code " << child.exitCode;
    totalReports += child.reports.size();

    std::uint64_t lastCounter = 0;
    std::uint64_t lastEntry = 0;
    // Even reports are for the counter and odd ones for entries, and integer division gives n for
    // both: 6 / 2 = 3 and 7 / 2 = 3. The writer counts upwards, so the last report of each kind
    // holds its highest n.
    for (auto r : child.reports) (r % 2 == 0 ? lastCounter : lastEntry) = r / 2;

    Log log = quietLog();
    PrefStore store(path, log);
    ASSERT_TRUE(store.persistent());
    // Opening a file whose writer was killed must be quite ordinary to the store, with not even a
    // warning.
    EXPECT_TRUE(log.lines().empty());
    // The counter may be one ahead: a write can return just before the kill and go unreported.
    const auto counter = static_cast<std::uint64_t>(store.getInt("counter", 0));
    EXPECT_GE(counter, lastCounter);
    // One ahead is the most there can be, because the next counter write comes after this one's
    // report. With 10 as the last even report, lastCounter is 5 and the file may hold 5 or 6.
    EXPECT_LE(counter, lastCounter + 1);
    // Entries past the last reported one are not checked, since the kill may have come before or
    // after their write. With no entry reported the loop does not run.
    for (std::uint64_t n = 1; n <= lastEntry; ++n) {
      ASSERT_EQ(store.getString("entry." + std::to_string(n)), "value " + std::to_string(n)) << n;
    }
    RawDb raw(path);
    // SQLite answers with the single row "ok" when it finds no damage in the file's structure.
    EXPECT_EQ(raw.rows("PRAGMA integrity_check")[0][0], "ok");
  }
  // Checked over all rounds together, because the shortest delays may end a writer before its
  // first report. A round without reports passes with a counter of 0 or 1, so without this check
  // the whole test could pass having shown nothing.
  EXPECT_GT(totalReports, 0u) << "the writer never got to write";
}

}  // namespace
}  // namespace tb
