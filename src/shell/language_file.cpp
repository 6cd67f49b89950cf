/*
 * Reads language files in two separate steps. ParseLanguageFile splits the text into identifier
 * and value pairs and leaves escapes as written; Unescape later turns one value's backslash
 * escapes into characters, using readHex for the digits and appendUtf8 for the output.
 */
#include "shell/language_file.h"

#include <cstdint>

namespace tb {
namespace {

// Writes one code point as one to four bytes: 0xE9 becomes C3 A9. It does no range check; Unescape
// passes at most 0x10FFFF and never a surrogate.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `digits` hex digits at `at`, or -1 when there are not that many.
long readHex(std::string_view s, std::size_t at, int digits) {
  if (at + static_cast<std::size_t>(digits) > s.size()) return -1;
  long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = hexDigit(s[at + static_cast<std::size_t>(i)]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

// Lines without '=' are skipped. Repeated identifiers are all returned in file order, so the
// caller decides which one wins.
std::vector<std::pair<std::string, std::string>> ParseLanguageFile(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a final line break, find gives npos and the end is clamped to the text's size; start
    // then passes the size and the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      const std::string_view rest = line.substr(eq + 1);
      // The value ends at a second '=', so "a=b=c" gives "a" and "b".
      out.emplace_back(std::string(line.substr(0, eq)), std::string(rest.substr(0, rest.find('='))));
    }
    start = end + 1;
  }
  return out;
}

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      case 'a':
        out += '\a';
        break;
      case 'e':
        out += '\x1b';
        break;
      case 'x':
      case 'u': {
        const int digits = c == 'x' ? 2 : 4;
        long cp = readHex(s, i + 1, digits);
        // With too few hex digits the escape stays as written, and the characters after it are
        // read as ordinary text.
        if (cp < 0) {
          out += '\\';
          out += c;
          break;
        }
        i += static_cast<std::size_t>(digits);
        // A UTF-16 surrogate pair written as two \u escapes is one character.
        if (cp >= 0xD800 && cp <= 0xDBFF && s.substr(i + 1, 2) == "\\u") {
          const long low = readHex(s, i + 3, 4);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra 6 steps
            // over the second escape.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate is not a character
        appendUtf8(out, static_cast<std::uint32_t>(cp));
        break;
      }
      case 'c': {
        if (i + 1 < s.size()) {
          char x = s[i + 1];
          if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
          // Control characters by letter: "\cA" and "\ca" both give 1. With any other follower
          // only the 'c' is written.
          if (x >= '@' && x <= '_') {
            out += static_cast<char>(x - '@');
            ++i;
            break;
          }
        }
        out += 'c';
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int v = 0;
          std::size_t n = 0;
          // Takes up to three octal digits: "\101" gives 65, 'A'. Stepping by n - 1 leaves the
          // last digit for the loop's own increment.
          for (; n < 3 && i + n < s.size() && s[i + n] >= '0' && s[i + n] <= '7'; ++n)
            v = v * 8 + (s[i + n] - '0');
          i += n - 1;
          appendUtf8(out, static_cast<std::uint32_t>(v & 0xFF));
        } else {
          // Any other character stands for itself, which is how a doubled backslash becomes one.
          out += c;
        }
    }
  }
  return out;
}

}  // namespace tb
