/*
 * Decodes text one UTF-8 sequence at a time and rebuilds it as well-formed output. Both public
 * functions walk the bytes through sequenceAt, which gives a length, or 0 for bad bytes. On 0 they
 * write the replacement and step a single byte, so a valid character right after a broken one is
 * still found. PrintableText also escapes control characters and stops at its limit.
 */
#include "engine/printable_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace tb {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `i` with its code point, or 0 when the bytes
// there are not one.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t n = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length: C0 80 decodes to 0, below 0x80, so
    // the last check refuses it as overlong.
    n = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, or a sequence cut short by the end of the text would be read past
  // it.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

void appendEscape(std::string& out, char32_t cp) {
  switch (cp) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  std::array<char, 12> buf{};
  if (cp < 0x100) {
    std::snprintf(buf.data(), buf.size(), "\\x%02x", static_cast<unsigned>(cp));
  } else {
    std::snprintf(buf.data(), buf.size(), "\\u%04x", static_cast<unsigned>(cp));
  }
  out += buf.data();
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = sequenceAt(text, i, cp);
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string PrintableText(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit + 16));
  std::size_t characters = 0;
  std::size_t i = 0;
  // An escape counts as one character though it takes several bytes: with limit 2, a newline, a
  // tab and "ab" give both escapes and 2 left over.
  for (; i < text.size() && characters < limit; ++characters) {
    char32_t cp = 0;
    const std::size_t n = sequenceAt(text, i, cp);
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else if (isControl(cp)) {
      appendEscape(out, cp);
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) {
    // Counting what is left the same way, so the figure is in characters, as the limit is.
    std::size_t rest = 0;
    for (std::size_t j = i; j < text.size(); ++rest) {
      char32_t cp = 0;
      const std::size_t n = sequenceAt(text, j, cp);
      j += n == 0 ? 1 : n;
    }
    out += " \xE2\x80\xA6 (" + std::to_string(rest) + " more characters)";
  }
  return out;
}

}  // namespace tb
