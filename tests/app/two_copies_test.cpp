// Two copies of the real binary on one store: the second says in one line that the saves are in
// use and exits without running anything or touching the file, while the first plays on and
// keeps everything it played.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

#ifdef TB_TINDLEBOX_BINARY

namespace tb {
namespace {

namespace fs = std::filesystem;

constexpr int kSavesInUseExit = 3;

// Starts the binary with these arguments, its standard input and output on pipes and its errors
// in a file, without a desktop to open a window on unless asked to keep the test's.
class RunningCopy {
 public:
  RunningCopy(const std::vector<std::string>& args, const fs::path& errFile, bool desktop = false) {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(e, 2);
      for (int fd : {in[0], in[1], out[0], out[1], e}) close(fd);
      if (!desktop) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
      }
      std::vector<char*> argv{const_cast<char*>(TB_TINDLEBOX_BINARY)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(TB_TINDLEBOX_BINARY, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~RunningCopy() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      wait();
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  void send(const std::string& lines) {
    ASSERT_EQ(write(toChild_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // The next line it prints, waiting at most a minute; empty when it ends or the time is up.
  std::string line() {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string text = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return text;
      }
      pollfd p{fromChild_, POLLIN, 0};
      if (poll(&p, 1, 60'000) <= 0) return {};
      char chunk[4096];
      const ssize_t got = read(fromChild_, chunk, sizeof chunk);
      if (got <= 0) return {};
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // Ends its input and waits for it: its exit code.
  int finish() {
    close(toChild_);
    toChild_ = -1;
    return wait();
  }

 private:
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

struct Finished {
  int exitCode;
  std::string out;
  std::string err;
};

Finished RunToEnd(const std::vector<std::string>& args, const test::TempDir& dir, bool desktop = false) {
  const fs::path err = dir.path() / "run.stderr";
  RunningCopy copy(args, err, desktop);
  std::string out;
  for (std::string l = copy.line(); !l.empty(); l = copy.line()) out += l + '\n';
  const int code = copy.finish();
  return {code, out, test::FileBytes(err)};
}

TEST(TwoCopiesTest, TheSecondSaysSoAndLeavesTheFirstsSavesWhole) {
  test::TempDir dir;
  const std::string prefs = dir.file("prefs.sqlite");
  const std::string script = dir.file("dump.txt");
  std::ofstream(script) << "settle\ndump\n";

  RunningCopy first({"--headless", "--prefs", prefs, "--seed", "11"}, dir.path() / "first.stderr");
  first.send("settle\ndump\n");
  const auto start = nlohmann::json::parse(first.line());
  ASSERT_EQ(start["game"], "dad11");
  const std::string storeBefore = test::FileBytes(prefs) + test::FileBytes(prefs + "-wal");

  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool inWindow;
  } seconds[] = {
      {"a script", {"--headless", "--prefs", prefs, "--script", script}, false},
      {"a picture", {"--prefs", prefs, "--screenshot", dir.file("shot.png"), "--frames", "2"}, false},
      // The window opens while the game is built: the refusal is still the one line to read, and
      // the window's own lines are kept back as the game's are.
      {"a window", {"--prefs", prefs, "--screenshot", dir.file("window.png")}, true},
  };
  const std::string refusal =
      "tindlebox: the saves in \"" + prefs +
      "\" are in use by another copy of Tindlebox; play in that one (this one changed nothing)\n";
  for (const auto& second : seconds) {
    SCOPED_TRACE(second.name);
    if (second.inWindow && !desktop) continue;  // no desktop to open it on
    const Finished run = RunToEnd(second.args, dir, second.inWindow);
    EXPECT_EQ(run.exitCode, kSavesInUseExit);
    EXPECT_EQ(run.out, "") << "nothing of the script ran";
    if (second.inWindow) {
      // A machine without sound may warn of it, after the refusal.
      EXPECT_EQ(run.err.substr(0, refusal.size()), refusal) << run.err;
      EXPECT_EQ(run.err.find("Window:"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, refusal);
    }
  }
  EXPECT_EQ(test::FileBytes(prefs) + test::FileBytes(prefs + "-wal"), storeBefore)
      << "the second copy touched the store";
  EXPECT_TRUE(fs::exists(dir.file("shot.png"))) << "the picture shows what the window would";
  if (desktop) {
    EXPECT_TRUE(fs::exists(dir.file("window.png"))) << "the window showed the refusal";
  }

  // The first copy plays on: a tap on every cell, and whatever merges, merges.
  std::string moves;
  for (int x = 0; x < start["columns"].get<int>(); ++x) {
    for (int y = 0; y < start["rows"].get<int>(); ++y) {
      moves += "tap-cell " + std::to_string(x) + " " + std::to_string(y) + "\nsettle\n";
    }
  }
  first.send(moves + "dump\n");
  const auto played = nlohmann::json::parse(first.line());
  EXPECT_GT(played["score"].get<int>(), 0);
  EXPECT_EQ(first.finish(), 0);

  const Finished next = RunToEnd({"--headless", "--prefs", prefs, "--seed", "12", "--script", script}, dir);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const auto resumed = nlohmann::json::parse(next.out);
  for (const char* key : {"game", "board", "score", "topScore", "coins"}) {
    EXPECT_EQ(resumed[key], played[key]) << key;
  }
}

}  // namespace
}  // namespace tb

#endif  // TB_TINDLEBOX_BINARY
