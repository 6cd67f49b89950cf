// The log keeps a bounded window of recent lines in memory while every line still reaches its
// sink, so a long soak cannot grow memory through its diagnostics.
#include "engine/log.h"

#include <string>

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Log, KeepsTheMostRecentLinesAndSendsEveryLineToItsSink) {
  std::size_t sunk = 0;
  Log log([&](LogLevel, std::string_view) { ++sunk; });
  const std::size_t written = Log::kKeptLines * 3 + 7;
  for (std::size_t i = 0; i < written; ++i) log.info("line " + std::to_string(i));
  EXPECT_EQ(sunk, written);
  ASSERT_EQ(log.lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(written - 1));
  EXPECT_EQ(log.lines().front(), "line " + std::to_string(written - Log::kKeptLines));
  EXPECT_TRUE(log.contains("line " + std::to_string(written - 1)));
}

}  // namespace
}  // namespace tb
