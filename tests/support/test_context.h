// A fresh application context for a test: in-memory store, fixed seed, the real assets.
#pragma once

#include <memory>

#include "engine/context.h"

namespace tb::test {

inline ContextOptions testOptions(std::uint64_t seed = 1) {
  ContextOptions o;
  o.prefsPath = ":memory:";
  o.seed = seed;
  o.assetsDir = TB_ASSETS_DIR;
  o.logSink = [](LogLevel, std::string_view) {};
  return o;
}

}  // namespace tb::test
