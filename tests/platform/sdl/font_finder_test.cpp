/*
 * Checks which font files the finder picks, when it warns and when it gives up. Most tests build
 * throwaway folders holding files with chosen names, pass them to a FontFinder as the optional
 * settings folder and the list of system folders, and compare the paths that find() returns.
 * Problems that still leave usable fonts arrive as log lines, which the fixture collects in
 * lines_; a missing main font leaves the result empty and fills the error string instead. The last
 * test uses the finder's own default folders, so it depends on the font packages installed on the
 * machine.
 */
#include "platform/sdl/font_finder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

class FontFinderTest : public testing::Test {
 protected:
  // The files hold only the word "font", so these tests work only as long as find() judges by file
  // name and does not open the font.
  std::filesystem::path folder(const std::string& name, std::initializer_list<const char*> files) {
    const auto dir = temp_.path() / name;
    std::filesystem::create_directories(dir);
    for (const char* f : files) std::ofstream(dir / f) << "font";
    return dir;
  }

  test::TempDir temp_;
  std::vector<std::string> lines_;
  Log log_{[this](LogLevel, std::string_view line) { lines_.emplace_back(line); }};
};

// Both folders hold DejaVuSans.ttf, so the regular face shows the folder order, while the bold one
// shows that a face missing from the first folder is still looked for in the next. For Devanagari
// the preferred name counts before the folder: Gargi in the second beats Lohit in the first.
TEST_F(FontFinderTest, LooksInTheSettingsFolderFirst) {
  const auto mine = folder("mine", {"DejaVuSans.ttf", "Lohit-Devanagari.ttf"});
  const auto system =
      folder("system", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Gargi.ttf", "AnnapurnaSIL-Bold.ttf"});
  std::string error;
  auto fonts = FontFinder(mine, {system}).find(log_, &error);
  ASSERT_TRUE(fonts) << error;
  EXPECT_EQ(fonts->regular, mine / "DejaVuSans.ttf");
  EXPECT_EQ(fonts->bold, system / "DejaVuSans-Bold.ttf");
  EXPECT_FALSE(fonts->boldIsSynthetic);
  // Gargi is preferred, wherever it is.
  EXPECT_EQ(fonts->devanagari, system / "Gargi.ttf");
  EXPECT_EQ(fonts->devanagariBold, system / "AnnapurnaSIL-Bold.ttf");
  EXPECT_FALSE(fonts->devanagariBoldIsSynthetic);
  EXPECT_TRUE(lines_.empty());
}

// Neither Gargi nor Lohit has a bold face: without Annapurna, bold Hindi is emboldened.
TEST_F(FontFinderTest, WithoutABoldDevanagariFaceBoldHindiIsEmboldenedWithAWarning) {
  const auto system = folder("system", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Gargi.ttf"});
  std::string error;
  auto fonts = FontFinder(std::nullopt, {system}).find(log_, &error);
  ASSERT_TRUE(fonts) << error;
  EXPECT_EQ(fonts->devanagariBold, fonts->devanagari);
  EXPECT_TRUE(fonts->devanagariBoldIsSynthetic);
  // DejaVuSans-Bold.ttf is present, so the single line can only be about the Devanagari bold face.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("fonts-sil-annapurna"), std::string::npos) << lines_[0];
}

// The regular Latin face is the one font without a fallback, even when the others are there.
TEST_F(FontFinderTest, WithoutTheLatinFontSaysWhatToInstall) {
  const auto system = folder("system", {"DejaVuSans-Bold.ttf", "Gargi.ttf"});
  std::string error;
  EXPECT_FALSE(FontFinder(std::nullopt, {system}).find(log_, &error));
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_NE(error.find("TINDLEBOX_FONT_DIR"), std::string::npos) << error;
}

TEST_F(FontFinderTest, MissingBoldAndDevanagariFontsAreWarningsOnly) {
  const auto system = folder("system", {"DejaVuSans.ttf"});
  std::string error;
  auto fonts = FontFinder(temp_.path() / "no-such-folder", {system}).find(log_, &error);
  ASSERT_TRUE(fonts) << error;
  EXPECT_EQ(fonts->bold, fonts->regular);
  EXPECT_TRUE(fonts->boldIsSynthetic);
  EXPECT_TRUE(fonts->devanagari.empty());
  // The lines are read by index below, so the order of the warnings matters too. A missing
  // Devanagari face gives one line, with no second one for its bold.
  ASSERT_EQ(lines_.size(), 3u);  // the unusable setting, the bold face, the Devanagari face
  EXPECT_NE(lines_[0].find("no-such-folder"), std::string::npos);
  EXPECT_NE(lines_[2].find("fonts-gargi"), std::string::npos);
}

TEST_F(FontFinderTest, FindsDebiansFontsOnThisMachine) {
  std::string error;
  auto fonts = FontFinder(std::nullopt).find(log_, &error);
  ASSERT_TRUE(fonts) << error;
  EXPECT_EQ(fonts->regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(fonts->bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_FALSE(fonts->devanagari.empty());
  EXPECT_EQ(fonts->devanagariBold, "/usr/share/fonts/truetype/annapurna/AnnapurnaSIL-Bold.ttf")
      << "scripts/setup installs fonts-sil-annapurna";
}

}  // namespace
}  // namespace tb
