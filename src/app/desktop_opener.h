// Opens a link with the desktop's opener (xdg-open). The link is passed as one argument to the
// program, never through a shell, so nothing in it can run as a command.
#pragma once

#include <string>

namespace tb {

class Log;

void OpenWithDesktop(const std::string& url, Log& log);

}  // namespace tb
