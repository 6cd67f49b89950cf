// The journal of writes the store could not make: every kind of value comes back exactly as it
// went in, a journal is replaced whole or not at all, and any damage is found before a single
// write of it is used.
#include "engine/pref_journal.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Values of every type, with the bytes a length-less format would trip on.
PrefWrites awkwardWrites() {
  PrefWrites writes;
  writes["UserProgress"] = std::string(R"({"coins":12,"purchasedItems":["rings"]})");
  writes["multi\nline key"] = std::string("text with\nnewlines\nend 0123456789abcdef\n");
  writes["not utf-8"] = "\xff\xfe\x80 and a nul \0 inside"s;
  writes["empty"] = std::string();
  writes[""] = std::int64_t{7};
  writes["most"] = std::numeric_limits<std::int64_t>::max();
  writes["least"] = std::numeric_limits<std::int64_t>::min();
  writes["tenth"] = 0.1;
  writes["huge"] = -1e300;
  writes["beyond"] = std::numeric_limits<double>::infinity();
  writes["negative zero"] = -0.0;
  writes["blob"] = PrefBlob{"\0\1\2\n\r"s};
  return writes;
}

class PrefJournalTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.file("prefs.db.journal");
};

TEST_F(PrefJournalTest, EveryValueComesBackExactly) {
  const PrefWrites writes = awkwardWrites();
  std::string error;
  ASSERT_TRUE(WritePrefJournal(path_, writes, error)) << error;
  const PrefJournalRead read = ReadPrefJournal(path_);
  ASSERT_EQ(read.status, PrefJournalRead::Status::Read) << read.error;
  EXPECT_EQ(read.writes, writes);
  EXPECT_FALSE(fs::exists(path_ + ".new")) << "the temporary name is gone";
}

TEST_F(PrefJournalTest, NoJournalIsMissingNotDamaged) {
  EXPECT_EQ(ReadPrefJournal(path_).status, PrefJournalRead::Status::Missing);
}

TEST_F(PrefJournalTest, AJournalThatCannotBeWrittenLeavesTheOldOneAsItWas) {
  std::string error;
  ASSERT_TRUE(WritePrefJournal(path_, {{"a", std::int64_t{1}}}, error));
  const std::string before = test::FileBytes(path_);
  fs::create_directory(path_ + ".new");  // the temporary name cannot be a file: even root fails
  EXPECT_FALSE(WritePrefJournal(path_, {{"a", std::int64_t{2}}}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(test::FileBytes(path_), before);

  EXPECT_FALSE(WritePrefJournal(dir_.file("no-such-folder/prefs.db.journal"), {}, error));
}

TEST_F(PrefJournalTest, AnyDamageIsFoundAndNothingOfItIsRead) {
  std::string error;
  ASSERT_TRUE(WritePrefJournal(path_, awkwardWrites(), error));
  const std::string whole = test::FileBytes(path_);
  const std::size_t valueAt = whole.find("coins");
  ASSERT_NE(valueAt, std::string::npos);
  std::string flipped = whole;
  flipped[valueAt] = 'C';
  std::string cutInOne = whole.substr(0, whole.find("tenth"));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"cut before its end line", cutInOne},
      {"one byte changed", flipped},
      {"its end line lost its newline", whole.substr(0, whole.size() - 1)},
      {"bytes after its end", whole + "x"},
      {"another file", "SQLite format 3\0 and more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path_, c.bytes);
    const PrefJournalRead read = ReadPrefJournal(path_);
    EXPECT_EQ(read.status, PrefJournalRead::Status::Damaged);
    EXPECT_FALSE(read.error.empty());
    EXPECT_TRUE(read.writes.empty());
  }
}

}  // namespace
}  // namespace tb
