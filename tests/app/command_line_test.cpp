// The real binary given bad command lines and bad places to write: each mistake gets a clear
// message and a non-zero exit, bytes that are not UTF-8 never abort it, and a store named like
// an SQLite URI is exactly the file named.
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/temp_dir.h"

#ifdef TB_TINDLEBOX_BINARY

namespace tb {
namespace {

namespace fs = std::filesystem;

struct BinaryRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs tindlebox with exactly these arguments (no shell in between) in `cwd`.
BinaryRun RunTindlebox(const std::vector<std::string>& args, const fs::path& cwd) {
  const fs::path out = cwd / ".stdout", err = cwd / ".stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> argv{const_cast<char*>(TB_TINDLEBOX_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TB_TINDLEBOX_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  BinaryRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = readFile(out);
  run.err = readFile(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

TEST(CommandLineTest, MistakesAndFailedWritesExitWithAMessage) {
  test::TempDir dir;
  std::ofstream(dir.file("shot.txt")) << "screenshot /dev/full\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {"a script that is a folder",
       {"--headless", "--prefs", ":memory:", "--script", "."},
       2,
       "the script \".\" is a folder, not a file"},
      {"frames without a screenshot",
       {"--headless", "--frames", "30"},
       2,
       "--frames counts the frames before a --screenshot"},
      {"a screenshot to a full disk",
       {"--headless", "--prefs", ":memory:", "--screenshot", "/dev/full"},
       1,
       "Cannot write the screenshot /dev/full: No space left on device"},
      {"a script's screenshot to a full disk",
       {"--headless", "--prefs", ":memory:", "--script", "shot.txt"},
       1,
       "line 1: Cannot write the screenshot /dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BinaryRun run = RunTindlebox(c.args, dir.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// A script that fails part way names its failing line, here a tap beside the first game's board.
TEST(CommandLineTest, TheBinaryNamesTheFailingLine) {
  test::TempDir dir;
  std::ofstream(dir.file("bad.txt")) << "settle\ndump\ntap-cell 9 9\ndump\n";
  const BinaryRun run = RunTindlebox(
      {"--headless", "--seed", "7", "--prefs", "prefs.sqlite", "--script", "bad.txt"}, dir.path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("tindlebox: line 3: cell (9, 9) is outside the 5 x 5 board"), std::string::npos)
      << run.err;
}

// A language name that is not UTF-8 is no language file: the dump shows the English that was
// loaded instead, and never fails on the name.
TEST(CommandLineTest, ALanguageNameThatIsNotUtf8FallsBackAndStillDumps) {
  test::TempDir dir;
  std::ofstream(dir.file("dump.txt")) << "dump\n";
  const BinaryRun run = RunTindlebox(
      {"--headless", "--prefs", ":memory:", "--lang", "Hin\xff\x1b[2J", "--script", "dump.txt"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["language"], "English");
}

TEST(CommandLineTest, APrefsNameThatLooksLikeAUriIsThatFile) {
  test::TempDir dir;
  std::ofstream(dir.file("dump.txt")) << "dump\n";
  const BinaryRun run =
      RunTindlebox({"--headless", "--prefs", "file:profile.sqlite", "--script", "dump.txt"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dump.txt", "file:profile.sqlite", "file:profile.sqlite.lock"}));
}

// In a window the game is built while the window opens beside it: the picture asked for is the
// window's, the window's log line (which renderer draws) reaches the game's log, and the game it
// built is stored. Needs a desktop (the test command provides one).
TEST(CommandLineTest, InAWindowTheGameBuiltBesideItIsShownAndStored) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no desktop to open a window on";
  test::TempDir dir;
  const BinaryRun run = RunTindlebox(
      {"--prefs", "prefs.sqlite", "--seed", "3", "--size", "360x640", "--screenshot", "shot.png"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Window: drawing with the "), std::string::npos) << run.err;
  const std::string png = readFile(dir.path() / "shot.png");
  ASSERT_GE(png.size(), 24u);
  auto bigEndian = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndian(16), 360u);
  EXPECT_EQ(bigEndian(20), 640u);

  // Opened again with another seed, the store holds the board seed 3 deals.
  std::ofstream(dir.file("dump.txt")) << "settle\ndump\n";
  const BinaryRun resumed =
      RunTindlebox({"--headless", "--prefs", "prefs.sqlite", "--seed", "99", "--script", "dump.txt"}, dir.path());
  const BinaryRun dealt =
      RunTindlebox({"--headless", "--prefs", "fresh.sqlite", "--seed", "3", "--script", "dump.txt"}, dir.path());
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  ASSERT_EQ(dealt.exitCode, 0) << dealt.err;
  const auto board = nlohmann::json::parse(resumed.out)["board"];
  EXPECT_FALSE(board.empty());
  EXPECT_EQ(board, nlohmann::json::parse(dealt.out)["board"]) << "the window's game was stored";
}

}  // namespace
}  // namespace tb

#endif
