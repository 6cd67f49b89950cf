// Text from outside (stored saves, typed script lines, language names, file names) made safe to
// write to a terminal, a log or a JSON dump: bytes that are not UTF-8 become U+FFFD, control
// characters are written as escapes (\n, \t, \x1b, …), and a long text is cut, saying how much
// was left out, so a 10 MB save cannot flood the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// Replaces every byte sequence that is not well-formed UTF-8 (overlong forms, surrogates and
// code points above U+10FFFF included) by U+FFFD; everything else is kept as it is.
std::string ValidUtf8(std::string_view text);

// ValidUtf8 with control characters (C0, DEL and C1) escaped, cut after `limit` characters
// (code points) with " … (N more characters)" appended.
inline constexpr std::size_t kPrintableLimit = 1000;
std::string PrintableText(std::string_view text, std::size_t limit = kPrintableLimit);

}  // namespace tb
