// The command line: what each option sets, the clear message for each mistake, and where saves
// go by default.
#include "app/app_options.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tb {
namespace {

// Puts a program name in front, as a real argv has one, so the tests list only the options
// themselves. The pointers in argv point into args, so the insertion has to come first: it may
// move the strings. They stay valid until Parse returns, because args is its own copy.
ParsedOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tindlebox");
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Optional fields are checked for being unset rather than for a value, so "not given" stays
// distinct from any value a player could pass. The frame count has no unset state: its default of
// 1 is also the smallest count --frames accepts.
TEST(AppOptionsTest, NoOptionsGiveTheDefaults) {
  const auto parsed = Parse({});
  EXPECT_EQ(parsed.error, "");
  const AppOptions& o = parsed.options;
  EXPECT_EQ(o.prefsPath, "");
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.language);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.scriptPath);
  EXPECT_FALSE(o.screenshotPath);
  EXPECT_EQ(o.frames, 1);
  EXPECT_FALSE(o.size);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
}

TEST(AppOptionsTest, EachOptionSetsItsField) {
  const auto parsed =
      Parse({"--headless", "--script", "play.txt", "--seed", "18446744073709551615", "--prefs", "p.sqlite",
             "--lang", "Hindi", "--screenshot", "a.png", "--frames", "1000000", "--size", "1280x720"});
  ASSERT_EQ(parsed.error, "");
  const AppOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, std::optional<std::string>("play.txt"));
  // The largest value 64 bits can hold, 2^64 - 1. The next number up, ending in 616, is among the
  // mistakes below, so the two tests together pin the exact limit.
  EXPECT_EQ(o.seed, std::optional<std::uint64_t>(18446744073709551615ULL));
  EXPECT_EQ(o.prefsPath, "p.sqlite");
  EXPECT_EQ(o.language, std::optional<std::string>("Hindi"));
  EXPECT_EQ(o.screenshotPath, std::optional<std::string>("a.png"));
  // The upper limit itself is accepted; 1000001 is refused below.
  EXPECT_EQ(o.frames, 1000000);
  EXPECT_EQ(o.size, std::optional<Vec2i>(Vec2i{1280, 720}));

  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  // A seed of 0 is a seed: the optional must hold 0, not be empty.
  EXPECT_EQ(Parse({"--seed", "0"}).options.seed, std::optional<std::uint64_t>(0));
  EXPECT_EQ(Parse({"--screenshot", "a.png"}).error, "") << "a picture needs no script";
  // Without the option the renderer stays unset, which is not the same as asking for "auto".
  EXPECT_FALSE(Parse({}).options.renderer);
  for (const char* name : {"auto", "software", "gl"})
    EXPECT_EQ(Parse({"--renderer", name}).options.renderer, std::optional<std::string>(name));
}

// Each case expects the whole message, so changing a word in the parser means changing it here. An
// option followed by another option lacks its value ("--prefs" "--headless"), whereas "-1" after
// --seed is taken as the value and fails as a number. An empty argument also counts as a value, so
// it gets a message about its content. Some cases hold options that are each valid but do not go
// together, such as --script without --headless.
TEST(AppOptionsTest, MistakesAreNamedClearly) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"headless"}, "unknown option \"headless\""},
      {{"--seed=7"}, "unknown option \"--seed=7\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--prefs"}, "--prefs needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--prefs", "--headless"}, "--prefs needs a value"},
      {{"--seed", "-1"}, "--seed needs a non-negative whole number, not \"-1\""},
      {{"--seed", "12x"}, "--seed needs a non-negative whole number, not \"12x\""},
      {{"--seed", ""}, "--seed needs a non-negative whole number, not \"\""},
      {{"--seed", "18446744073709551616"},
       "--seed needs a non-negative whole number, not \"18446744073709551616\""},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 1000000, not \"0\""},
      {{"--frames", "1000001"}, "--frames needs a whole number from 1 to 1000000, not \"1000001\""},
      {{"--frames", "2.5"}, "--frames needs a whole number from 1 to 1000000, not \"2.5\""},
      {{"--prefs", ""}, "--prefs needs a file name"},
      {{"--size"}, "--size needs a value"},
      {{"--size", "1280"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"1280\""},
      {{"--size", "1280x"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"1280x\""},
      {{"--size", "99x640"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"99x640\""},
      {{"--size", "720x4097"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"720x4097\""},
      {{"--size", "720x1280x2"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"720x1280x2\""},
      {{"--size", "-720x1280"},
       "--size needs a width and a height from 100 to 4096, as in 1280x720, not \"-720x1280\""},
      {{"--script", "play.txt"}, "--script is for --headless runs"},
      {{"--renderer"}, "--renderer needs a value"},
      {{"--renderer", "vulkan"}, "--renderer needs auto, software or gl, not \"vulkan\""},
      {{"--headless", "--frames", "5"},
       "--frames counts the frames before a --screenshot; without one it does nothing"},
  };
  for (const auto& c : cases) {
    // The joined arguments name the failing case in the test output, since all cases share one
    // EXPECT line.
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because the pointer getenv returns may not
    // survive a setenv. An empty old value is kept as an empty string, apart from a variable that
    // was not set at all.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back what the constructor found: a variable that did not exist is removed again, not left
  // behind empty.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// Walks down the order of choice: an absolute XDG_DATA_HOME, then the folder under HOME, then the
// working directory. Each case has its own block, so its variables are restored before the next
// one sets them.
TEST(AppOptionsTest, SavesGoToTheUsersDataFolder) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/player");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultPrefsPath(), "/data/player/tindlebox/prefs.sqlite");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultPrefsPath(), "/home/player/.local/share/tindlebox/prefs.sqlite")
        << "a relative XDG path is ignored";
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultPrefsPath(), "/home/player/.local/share/tindlebox/prefs.sqlite");
  }
  {
    // An empty XDG_DATA_HOME counts as unset. With no HOME either, the path starts at the working
    // directory and has no .local/share part.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(DefaultPrefsPath(), (std::filesystem::current_path() / "tindlebox" / "prefs.sqlite").string());
  }
}

}  // namespace
}  // namespace tb
