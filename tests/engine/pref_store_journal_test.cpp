// What the store could not write when it closed is not lost: it waits in a journal beside the
// file and the next open writes it, all of it in one transaction, before anything is read. Only
// when the journal cannot be written either is progress lost, and then the player is told. A
// damaged journal is set aside whole and none of it is used.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/pref_journal.h"
#include "engine/pref_store.h"
#include "support/as_ordinary_user.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::OtherProgram;

bool anyNoticeSays(std::vector<std::string> notices, const std::string& words) {
  for (const auto& n : notices) {
    if (n.find(words) != std::string::npos) return true;
  }
  return false;
}

class PrefStoreJournal : public ::testing::Test {
 protected:
  // Closes a store while another program holds the file's write lock, with `writes` kept.
  void closeWhileLocked(const std::vector<std::pair<std::string, std::string>>& writes) {
    { PrefStore(path_, log_).setString("UserProgress", R"({"coins":1})"); }
    OtherProgram other(path_);
    {
      PrefStore store(path_, log_);
      other.exec("BEGIN IMMEDIATE");
      for (const auto& [key, value] : writes) store.setString(key, value);
      EXPECT_TRUE(store.finish()) << "kept in the journal";
    }  // closing after the quit finds nothing new to keep
    EXPECT_TRUE(fs::exists(journal_));
    other.exec("COMMIT");
  }

  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db");
  std::string journal_ = PrefJournalPath(path_);
  Log log_{[](LogLevel, std::string_view) {}};
};

TEST_F(PrefStoreJournal, WritesLockedOutAtQuitAreWrittenByTheNextLaunch) {
  closeWhileLocked({{"UserProgress", R"({"coins":2})"}, {"dad11", R"({"score":40})"}});
  EXPECT_EQ(OtherProgram(path_).value("UserProgress"), R"({"coins":1})") << "the lock kept them out";
  EXPECT_TRUE(log_.contains("written at the next launch"));

  PrefStore next(path_, log_);
  EXPECT_EQ(next.pendingWrites(), 0u);
  EXPECT_EQ(next.getString("UserProgress"), R"({"coins":2})");
  OtherProgram check(path_);
  EXPECT_EQ(check.value("UserProgress"), R"({"coins":2})");
  EXPECT_EQ(check.value("dad11"), R"({"score":40})");
  EXPECT_FALSE(fs::exists(journal_)) << "a journal is used once";
  EXPECT_TRUE(next.takeNotices().empty()) << "nothing was lost, nothing to tell";
}

TEST_F(PrefStoreJournal, AJournalTheLockHoldsBackAtLaunchIsShownAndKeptUntilWritten) {
  closeWhileLocked({{"UserProgress", R"({"coins":2})"}});
  OtherProgram other(path_);
  other.exec("BEGIN IMMEDIATE");
  {
    PrefStore next(path_, log_);
    EXPECT_EQ(next.getString("UserProgress"), R"({"coins":2})") << "the game sees its progress";
    EXPECT_EQ(next.pendingWrites(), 1u);
    EXPECT_TRUE(fs::exists(journal_)) << "not yet in the file";
    other.exec("COMMIT");
    next.retryPending();
    EXPECT_EQ(next.pendingWrites(), 0u);
    EXPECT_FALSE(fs::exists(journal_)) << "written, so an older journal cannot come back later";
    next.setString("UserProgress", R"({"coins":3})");
  }
  PrefStore third(path_, log_);
  EXPECT_EQ(third.getString("UserProgress"), R"({"coins":3})");
}

TEST_F(PrefStoreJournal, WhenTheJournalCannotBeWrittenEitherThePlayerIsTold) {
  // A profile folder of an ordinary user, made read-only while the game runs; root would write
  // in it anyway, so the game runs as that user.
  const fs::path folder = dir_.path() / "profile";
  fs::create_directory(folder);
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), AsOrdinaryUser::kUser, AsOrdinaryUser::kUser), 0);
  }
  const std::string path = (folder / "prefs.db").string();
  {
    AsOrdinaryUser user;
    { PrefStore(path, log_).setString("UserProgress", R"({"coins":1})"); }
    OtherProgram other(path);
    {
      PrefStore store(path, log_);
      other.exec("BEGIN IMMEDIATE");
      store.setString("UserProgress", R"({"coins":2})");
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      EXPECT_FALSE(store.finish());
      EXPECT_TRUE(anyNoticeSays(store.takeNotices(), "could not be saved"));
      EXPECT_TRUE(log_.contains("they are lost"));
      EXPECT_FALSE(fs::exists(PrefJournalPath(path)));
      EXPECT_FALSE(fs::exists(PrefJournalPath(path) + ".new"));
    }
    other.exec("COMMIT");
    fs::permissions(folder, fs::perms::owner_all);
  }
}

TEST_F(PrefStoreJournal, ADamagedJournalIsSetAsideWholeAndNoneOfItIsApplied) {
  closeWhileLocked({{"UserProgress", R"({"coins":2})"}, {"dad11", R"({"score":40})"}});
  std::string damaged = test::FileBytes(journal_);
  damaged[damaged.find("coins")] = 'C';
  std::ofstream(journal_, std::ios::binary | std::ios::trunc) << damaged;

  PrefStore next(path_, log_);
  EXPECT_EQ(next.getString("UserProgress"), R"({"coins":1})") << "the last saved progress";
  EXPECT_FALSE(next.hasKey("dad11")) << "not a single write of it";
  EXPECT_FALSE(fs::exists(journal_));
  EXPECT_EQ(test::FileBytes(journal_ + ".damaged"), damaged) << "kept as it was";
  EXPECT_TRUE(log_.contains("cannot be read"));
  EXPECT_TRUE(anyNoticeSays(next.takeNotices(), "could not be read"));
}

}  // namespace
}  // namespace tb
