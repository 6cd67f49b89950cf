// The asset catalog: names are looked up, never turned into paths, so no name reaches a file
// outside the assets folder.
#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

// Builds a small assets folder on disk, opens a catalog on it and asks for files by name. The
// catalog is listed when it is constructed, so tests that add a link do so before that and the one
// that deletes a file does so after. Names outside the listing must give nothing, even where the
// same text used as a path would lead to a real file.
void writeFile(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << body;
}

// assets/ with a few files, and a secret beside it that no name may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so assets_ is ready here although it is
  // declared further down.
  ResourcesTest() {
    writeFile(assets_ / "Themes" / "ThemesCollectiondad11.json", R"({"b":1,"a":2})");
    writeFile(assets_ / "English.txt", "play=Play\n");
    writeFile(assets_ / "CoinVFX.json", "{}");
    writeFile(assets_ / "Broken.json", "{\"unterminated\": ");
    // Two dots in the name show that only the last extension is dropped: it is listed as
    // "Presets/game.v2".
    writeFile(assets_ / "Presets" / "game.v2.json", "[]");
    writeFile(dir_.path() / "secret.txt", "outside");
    writeFile(dir_.path() / "Themes" / "secret.txt", "outside too");
  }

  test::TempDir dir_;
  // Built from dir_, which must therefore stay declared above it.
  std::filesystem::path assets_ = dir_.path() / "assets";
  Log log_{[](LogLevel, std::string_view) {}};
};

TEST_F(ResourcesTest, ListsEveryFileByItsRelativePathWithoutExtension) {
  Resources res(assets_, log_);
  // The comparison includes order, so the names must come back sorted.
  EXPECT_EQ(res.names(), (std::vector<std::string>{"Broken", "CoinVFX", "English", "Presets/game.v2",
                                                   "Themes/ThemesCollectiondad11"}));
  // The argument is a plain prefix, not a folder: this one ends in the middle of a file name.
  EXPECT_EQ(res.names("Themes/ThemesCollection"), (std::vector<std::string>{"Themes/ThemesCollectiondad11"}));
  EXPECT_TRUE(res.names("Nothing").empty());
}

TEST_F(ResourcesTest, LoadsTextAndJsonByName) {
  Resources res(assets_, log_);
  EXPECT_TRUE(res.has("English"));
  EXPECT_EQ(res.text("English"), "play=Play\n");
  auto themes = res.json("Themes/ThemesCollectiondad11");
  // Stops the test here if loading failed, before the result is dereferenced.
  ASSERT_TRUE(themes);
  EXPECT_EQ(themes->dump(), R"({"b":1,"a":2})");  // authored member order is kept
  EXPECT_EQ(res.filePath("CoinVFX"), assets_ / "CoinVFX.json");
}

TEST_F(ResourcesTest, MalformedJsonIsLoggedAndGivesNothing) {
  Resources res(assets_, log_);
  EXPECT_FALSE(res.json("Broken"));
  EXPECT_TRUE(log_.contains("Broken is not valid JSON"));
  EXPECT_TRUE(res.text("Broken"));  // the bytes are still there for whoever wants them
}

TEST_F(ResourcesTest, AFileThatVanishedAfterListingIsLoggedAndGivesNothing) {
  Resources res(assets_, log_);
  // Removed only after the catalog has listed it, so the name is known but reading fails.
  std::filesystem::remove(assets_ / "English.txt");
  EXPECT_FALSE(res.text("English"));
  EXPECT_TRUE(log_.contains("cannot read"));
}

// Takes the files from ResourcesTest and only the parameter from the interface class;
// TestWithParam would bring in a second Test base.
class ResourcesHostileName : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourcesHostileName, LoadsNothing) {
  Resources res(assets_, log_);
  const std::string& name = GetParam();
  EXPECT_FALSE(res.has(name));
  EXPECT_FALSE(res.text(name));
  EXPECT_FALSE(res.json(name));
  EXPECT_FALSE(res.filePath(name));
}

// Several names, such as "Themes/../English", would resolve to a real file as paths but are not
// spelled as listed. The explicit length 12 keeps the zero byte: 7 letters, the zero and 4 more
// characters. Without it the string would end at "English", which is a valid name.
INSTANTIATE_TEST_SUITE_P(Cases, ResourcesHostileName,
                         ::testing::Values("../x", "../secret", "../secret.txt", "/etc/passwd",
                                           "Themes/../../x", "Themes/../../secret", "Themes/../secret",
                                           "Themes/../English", "./English", "English.txt", "/English",
                                           "Themes//ThemesCollectiondad11", "Themes\\ThemesCollectiondad11",
                                           "", ".", "..", "Themes", std::string("English\0.txt", 12)));

TEST_F(ResourcesTest, ALinkedFileIsListedUnderItsOwnNameNotWhereItPoints) {
  // The link's target lies outside the assets folder, yet the link is known by its place inside
  // it.
  std::filesystem::create_symlink(dir_.path() / "secret.txt", assets_ / "Linked.txt");
  Resources res(assets_, log_);
  EXPECT_FALSE(res.has("../secret"));
  EXPECT_FALSE(res.text("../secret"));
  EXPECT_TRUE(res.has("Linked"));
}

TEST(Resources, AMissingFolderIsLoggedAndLoadsNothing) {
  test::TempDir dir;
  Log log([](LogLevel, std::string_view) {});
  // This folder is never created, and the constructor must cope by logging and leaving the catalog
  // empty.
  Resources res(dir.path() / "no-such-assets", log);
  EXPECT_TRUE(log.contains("no assets folder"));
  EXPECT_TRUE(res.names().empty());
  EXPECT_FALSE(res.text("English"));
}

}  // namespace
}  // namespace tb
