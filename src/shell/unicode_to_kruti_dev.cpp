// The conversion works on code points, not UTF-16 units: every character it moves or replaces is
// in the Basic Multilingual Plane, and a character outside it is kept whole instead of being split
// between its two surrogates when a short-i sign follows it.
#include "shell/unicode_to_kruti_dev.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/unicode_to_kruti_dev_table.h"

namespace tb {
namespace {

using Chars = std::u32string;
constexpr std::size_t kNone = Chars::npos;

constexpr char32_t kReplacementChar = U'\uFFFD';
constexpr char32_t kNukta = U'\u093C';
constexpr char32_t kShortI = U'\u093F';
constexpr char32_t kVirama = U'\u094D';
constexpr char32_t kShortIGlyph = U'\u0066';
constexpr char32_t kRephGlyph = U'\u005A';
constexpr std::u32string_view kReph = U"\u0930\u094D";

Chars DecodeUtf8(std::string_view bytes) {
  Chars out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Well-formed sequences as Unicode lists them: the second byte's range excludes overlong
    // forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    for (; taken < length && i + taken < bytes.size(); ++taken) {
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      if (next < low || next > high) break;
      cp = (cp << 6) | (next & 0x3F);
      low = 0x80, high = 0xBF;
    }
    // A broken sequence becomes one replacement for the bytes read so far; the byte that broke it
    // starts the next character.
    out.push_back(taken == length ? cp : kReplacementChar);
    i += taken;
  }
  return out;
}

std::string EncodeUtf8(const Chars& chars) {
  std::string out;
  out.reserve(chars.size() * 3);
  for (const char32_t cp : chars) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Replaces every non-overlapping occurrence, scanning left to right. False when there was none.
bool ReplaceAll(Chars& s, std::u32string_view find, std::u32string_view replacement) {
  std::size_t at = s.find(find);
  if (find.empty() || at == kNone) return false;
  Chars out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (; at != kNone; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out.append(replacement);
    from = at + find.size();
  }
  out.append(s, from);
  s = std::move(out);
  return true;
}

// Quotes pair up as opening and closing marks in reading order: each step takes the first quote
// left, so carrying the search position on is the same as searching from the start every time.
// An odd last quote keeps the opening mark.
void PairQuotes(Chars& s, char32_t quote, char32_t opening, char32_t closing) {
  bool open = true;
  for (std::size_t at = s.find(quote); at != kNone; at = s.find(quote, at + 1)) {
    s[at] = open ? opening : closing;
    open = !open;
  }
}

// The table's nukta rows are written for consonant + U+093C, the form normalised text always has,
// so the eight letters that also exist as single code points are brought to it. ऩ and ऱ go the
// other way: the table has rows for their single code points only.
void UnifyNuktaLetters(Chars& s) {
  static constexpr std::u32string_view kForms[][2] = {
      {U"\u0958", U"\u0915\u093C"}, {U"\u0959", U"\u0916\u093C"}, {U"\u095A", U"\u0917\u093C"},
      {U"\u095B", U"\u091C\u093C"}, {U"\u095C", U"\u0921\u093C"}, {U"\u095D", U"\u0922\u093C"},
      {U"\u0928\u093C", U"\u0929"}, {U"\u095E", U"\u092B\u093C"}, {U"\u095F", U"\u092F\u093C"},
      {U"\u0930\u093C", U"\u0931"},
  };
  for (const auto& [from, to] : kForms) ReplaceAll(s, from, to);
}

// First index of the letter that ends at `last`: a consonant is one character, a consonant with
// its nukta two, and the nukta must travel with its consonant when a sign is moved past it.
std::size_t LetterStart(const Chars& s, std::size_t last) {
  return s[last] == kNukta && last > 0 ? last - 1 : last;
}

// The font's short-i glyph comes before the whole cluster: the consonant the sign follows and
// every half consonant (letter + virama) in front of it.
void MoveShortIBeforeCluster(Chars& s) {
  std::size_t k = s.find(kShortI);
  while (k != kNone) {
    if (k == 0) {
      // Nothing to stand before: the glyph takes the sign's place.
      s[0] = kShortIGlyph;
      k = s.find(kShortI, 1);
      continue;
    }
    std::size_t p = LetterStart(s, k - 1);
    const Chars letter = s.substr(p, k - p);
    ReplaceAll(s, letter + kShortI, kShortIGlyph + letter);
    while (p >= 2 && s[p - 1] == kVirama) {
      const std::size_t half = LetterStart(s, p - 2);
      const Chars halfConsonant = s.substr(half, p - half);
      ReplaceAll(s, halfConsonant + kShortIGlyph, kShortIGlyph + halfConsonant);
      p = half;
    }
    k = s.find(kShortI, p + 1);
  }
}

// The signs that belong to the syllable a reph moves behind (the colon stands in for a visarga).
constexpr std::u32string_view kSyllableSigns =
    U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902\u003A\u0901\u0945";

bool IsSyllableSign(char32_t c) { return kSyllableSigns.find(c) != std::u32string_view::npos; }

// The font's reph glyph comes after the letter that follows र् and that letter's signs. A reph at
// the very start of the text stays, and so do the rephs after it.
void MoveRephAfterSyllable(Chars& s) {
  s.append(U"  ");  // so a reph near the end still has a letter after it
  for (std::size_t r = s.find(kReph); r != kNone && r > 0; r = s.find(kReph)) {
    const std::size_t start = r + 2;
    std::size_t end = start + 1;
    if (end < s.size() && s[end] == kNukta) ++end;
    while (end < s.size() && IsSyllableSign(s[end])) ++end;
    const Chars syllable = s.substr(start, end - start);
    ReplaceAll(s, Chars(kReph) + syllable, syllable + kRephGlyph);
  }
  s.resize(s.size() >= 2 ? s.size() - 2 : 0);
}

void ApplyTable(Chars& s) {
  for (const kruti_dev::Row& row : kruti_dev::kTable)
    while (ReplaceAll(s, row.unicode, row.legacy)) {
    }
}

}  // namespace

std::string UnicodeToKrutiDev(std::string_view utf8) {
  Chars s = DecodeUtf8(utf8);
  PairQuotes(s, U'\'', U'\u005E', U'\u002A');
  PairQuotes(s, U'"', U'\u00DF', U'\u00DE');
  UnifyNuktaLetters(s);
  MoveShortIBeforeCluster(s);
  MoveRephAfterSyllable(s);
  ApplyTable(s);
  return EncodeUtf8(s);
}

}  // namespace tb
