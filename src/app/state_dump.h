// The state of a running game as one line of JSON, for scripts and tests.
#pragma once

#include <string>

namespace tb {

class Application;

std::string DumpState(Application& app);

}  // namespace tb
