/*
 * Forks a child that writes each report to a pipe as eight raw bytes, and gathers those numbers in
 * the parent. runAndKill calls collect twice: up to the deadline while the child works, then after
 * SIGKILL until the pipe is drained. Only then does it reap the child and decode how it ended.
 */
#include "support/killed_child.h"

#include <csignal>
#include <cstring>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <sys/wait.h>

namespace tb::test {
namespace {

// Reads whole reports from `fd` until `deadline`, or until the writer's end closes when there is
// no deadline.
void collect(int fd, std::vector<std::uint64_t>& out,
             std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::string pending;
  // A failed poll or read ends the collection quietly, with the reports gathered so far kept in
  // out.
  for (;;) {
    int timeoutMs = -1;
    if (deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      timeoutMs = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready == 0) continue;  // the deadline check above ends the wait
    if (ready < 0) return;
    char buf[4096];
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got <= 0) return;
    pending.append(buf, static_cast<std::size_t>(got));
    // Only whole numbers are taken: of 20 pending bytes, 16 become two reports and 4 wait for the
    // next read.
    const std::size_t whole = pending.size() / sizeof(std::uint64_t) * sizeof(std::uint64_t);
    for (std::size_t i = 0; i < whole; i += sizeof(std::uint64_t)) {
      std::uint64_t r = 0;
      std::memcpy(&r, pending.data() + i, sizeof r);
      out.push_back(r);
    }
    pending.erase(0, whole);
  }
}

}  // namespace

KilledChild runAndKill(const std::function<void(const Report&)>& work, std::chrono::milliseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(fds[0]);
    const int fd = fds[1];
    work([fd](std::uint64_t n) {
      if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    });
    // _exit also skips the exit handlers and buffered output inherited from the parent.
    _exit(1);  // never back into the test runner
  }
  // While the parent held this write end open, the second collect would never see the end of the
  // pipe.
  close(fds[1]);
  KilledChild result;
  collect(fds[0], result.reports, std::chrono::steady_clock::now() + delay);
  kill(child, SIGKILL);
  collect(fds[0], result.reports, std::nullopt);  // what was sent before the kill landed
  close(fds[0]);
  int status = 0;
  // A child that ended before the kill stays unreaped until here, so its own exit status is still
  // read.
  waitpid(child, &status, 0);
  result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace tb::test
