#include "app/desktop_opener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <thread>

#include <sys/wait.h>

#include "engine/log.h"

extern char** environ;

namespace tb {

void OpenWithDesktop(const std::string& url, Log& log) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
    log.warning(std::string("Cannot open the link with xdg-open: ") + std::strerror(rc));
    return;
  }
  // The opener returns at once or keeps the browser's life; it is reaped aside so the game never
  // waits for it and leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace tb
