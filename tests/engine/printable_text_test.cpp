// Outside text made printable: invalid bytes replaced, control characters escaped, long texts
// cut with a note; and every log line goes through it.
#include "engine/printable_text.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace tb {
namespace {

// Runs outside text through the two cleaning steps and then through the log, which must apply the
// same treatment to each line. The table gives two results for each input, because repairing the
// encoding leaves control characters alone while making text printable escapes them as well. The
// later tests cover the cut for long texts, whose note comes on top of the limit.
TEST(PrintableText, ReplacesInvalidBytesAndEscapesControls) {
  const struct {
    std::string in;
    std::string valid;
    // Differs from the valid column just where controls occur: a newline stays a newline there and
    // becomes a backslash and an n here.
    std::string printable;
  } cases[] = {
      {"plain", "plain", "plain"},
      {"हिन्दी κ", "हिन्दी κ", "हिन्दी κ"},
      {"\xff\xfe", "\uFFFD\uFFFD", "\uFFFD\uFFFD"},
      {"a\xc3", "a\uFFFD", "a\uFFFD"},                                               // cut sequence
      {"\xc0\xaf", "\uFFFD\uFFFD", "\uFFFD\uFFFD"},                                  // overlong '/'
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD"},                  // a surrogate
      {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"a\nb\tc\r", "a\nb\tc\r", "a\\nb\\tc\\r"},
      {"\x1b[2J\x7f", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {std::string("nul\0x", 5), std::string("nul\0x", 5), "nul\\x00x"},
      {"\xc2\x85", "\xc2\x85", "\\x85"},  // a C1 control
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printable);
    EXPECT_EQ(ValidUtf8(c.in), c.valid);
    EXPECT_EQ(PrintableText(c.in), c.printable);
  }
}

TEST(PrintableText, ALongTextIsCutAtTheLimitSayingHowMuchIsLeft) {
  EXPECT_EQ(PrintableText(std::string(10, 'x'), 10), std::string(10, 'x'));
  EXPECT_EQ(PrintableText(std::string(12, 'x'), 10), std::string(10, 'x') + " \u2026 (2 more characters)");
  // The limit counts characters, not bytes: each é takes two bytes, yet a limit of 1 keeps one
  // whole é and reports 2 more.
  EXPECT_EQ(PrintableText("ééé", 1), "é \u2026 (2 more characters)");
  const std::string huge(10 * 1024 * 1024, 'y');
  // The extra 40 bytes leave room for the note after the cut.
  EXPECT_LT(PrintableText(huge).size(), kPrintableLimit + 40);
}

TEST(PrintableText, EveryLogLineIsOnePrintableLine) {
  std::string seen;
  Log log([&](LogLevel, std::string_view line) { seen = line; });
  log.error("name \xff\nnext line " + std::string(10000, 'z'));
  EXPECT_EQ(seen.find('\n'), std::string::npos);
  EXPECT_TRUE(seen.starts_with("name \uFFFD\\nnext line zzz"));
  EXPECT_LT(seen.size(), Log::kLineLimit + 40);
  // The log keeps the same cleaned line that it hands to the sink.
  EXPECT_EQ(log.lines().back(), seen);
}

}  // namespace
}  // namespace tb
