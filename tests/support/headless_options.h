// The options of a headless, seeded run, as the app's tests start one.
#pragma once

#include <cstdint>
#include <string>

#include "app/app_options.h"

namespace tb::test {

inline AppOptions HeadlessOptions(std::uint64_t seed = 7, const std::string& prefs = ":memory:") {
  AppOptions o;
  o.prefsPath = prefs;
  o.seed = seed;
  o.headless = true;
  o.language = "English";  // not the locale of the machine running the tests
  return o;
}

}  // namespace tb::test
