// Runs some work in a child process and kills it with SIGKILL at a chosen moment, for tests of
// what survives a crash. The child reports each step it completed through a pipe; the parent
// gets every report that was sent before the kill.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace tb::test {

using Report = std::function<void(std::uint64_t)>;

struct KilledChild {
  std::vector<std::uint64_t> reports;
  bool killedBySignal = false;  // false when the child ended on its own (it failed early)
  int exitCode = -1;            // the child's exit code when it ended on its own
};

// Forks; the child runs `work(report)` (which should not return) and exits with code 1 if it
// does. After `delay` the parent kills the child and collects the reports. Open no database
// before calling: the child must open its own.
KilledChild runAndKill(const std::function<void(const Report&)>& work, std::chrono::milliseconds delay);

}  // namespace tb::test
