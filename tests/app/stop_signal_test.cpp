// SIGTERM or SIGINT in the middle of a move, as a session's end or Ctrl+C sends it: the headless
// binary stops its script, finishes the move without drawing it, stores its outcome and exits with
// the signal's code, 128 + its number.
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/dump_pair.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"

#ifdef TB_TINDLEBOX_BINARY

namespace tb {
namespace {

// The binary, headless with seed 5 on `prefs`, its script written to its standard input as the
// test goes; its output read line by line.
class Headless {
 public:
  explicit Headless(const std::string& prefs) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl(TB_TINDLEBOX_BINARY, TB_TINDLEBOX_BINARY, "--headless", "--seed", "5", "--prefs", prefs.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    script_ = fdopen(in[1], "w");
    output_ = fdopen(out[0], "r");
  }
  ~Headless() {
    if (script_) fclose(script_);
    if (output_) fclose(output_);
  }
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  void Send(const std::string& lines) {
    fputs(lines.c_str(), script_);
    fflush(script_);
  }
  // The next line it prints, parsed.
  nlohmann::json NextDump() {
    std::string line;
    for (int c; (c = fgetc(output_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return nlohmann::json::parse(line);
  }
  // Sends `signal` (the script stays open, so only the signal can end the run); the exit code.
  int StopWith(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  FILE* script_ = nullptr;
  FILE* output_ = nullptr;
};

TEST(StopSignalTest, ASignalInTheMiddleOfAMoveStoresTheMovesOutcome) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    test::TempDir dir;
    // The move's outcome, as a game that lets it settle shows it.
    nlohmann::json outcome;
    std::string tap;
    {
      Headless settled(dir.file("settled.sqlite"));
      settled.Send("settle\ndump\n");
      const auto pair = test::FirstEqualPair(settled.NextDump());
      ASSERT_TRUE(pair);
      tap = "tap-cell " + std::to_string(pair->x) + " " + std::to_string(pair->y) + "\n";
      settled.Send(tap + "settle\ndump\n");
      outcome = settled.NextDump();
      settled.StopWith(SIGTERM);
    }
    const std::string prefs = dir.file("stopped.sqlite");
    Headless stopped(prefs);
    stopped.Send("settle\ndump\n" + tap + "frames 3\ndump\n");
    stopped.NextDump();
    ASSERT_TRUE(stopped.NextDump()["busy"]) << "the signal comes while the bricks still walk";
    EXPECT_EQ(stopped.StopWith(signal), 128 + signal);
    const auto stored = test::StoredValue(prefs, "dad11");
    ASSERT_TRUE(stored);
    const auto record = nlohmann::json::parse(*stored);
    EXPECT_EQ(record["field"], outcome["board"]);
    EXPECT_EQ(record["score"], outcome["score"]);
    const auto progress = test::StoredValue(prefs, "UserProgress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], outcome["coins"]);
  }
}

}  // namespace
}  // namespace tb

#endif
