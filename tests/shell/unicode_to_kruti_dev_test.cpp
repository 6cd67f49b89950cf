// The Unicode-to-Kruti-Dev conversion: the signs it moves (short i, reph), the quotes it pairs,
// both spellings of the nukta letters, whole words as the legacy font expects them to be typed,
// and input that is not Devanagari or not even UTF-8.
#include "shell/unicode_to_kruti_dev.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tb {
namespace {

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

void ExpectConversions(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UnicodeToKrutiDev(c.input), c.expected) << "input: " << c.input;
  }
}

// Space-separated items; "-" stands for nothing and "_" for a space.
std::vector<std::string> Split(const std::string& items) {
  std::vector<std::string> out;
  std::istringstream in(items);
  for (std::string item; in >> item;) {
    if (item == "-") item.clear();
    std::replace(item.begin(), item.end(), '_', ' ');
    out.push_back(item);
  }
  return out;
}

bool HasDevanagari(const std::string& utf8) {
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
    if (utf8[i] == '\xE0' && (utf8[i + 1] == '\xA4' || utf8[i + 1] == '\xA5')) return true;
  return false;
}

TEST(UnicodeToKrutiDevTest, MovesTheShortIAndTheReph) {
  ExpectConversions({
      {"empty text", "", ""},
      {"short i before its consonant", "कि", "fd"},
      {"short i before a half consonant too", "स्थिर", "fLFkj"},
      {"short i before two half consonants", "स्त्रि", "fL="},
      {"every short i of a word", "स्थिति", "fLFkfr"},
      {"short i with nothing before it keeps its place", "िक", "fd"},
      {"reph at the very start stays", "र्क", "j~d"},
      {"reph inside a word goes after its consonant", "कर्क", "ddZ"},
      {"reph goes after the consonant's signs", "कर्मों", "deksaZ"},
      {"reph and short i in one word", "कीर्ति", "dhfrZ"},
  });
}

TEST(UnicodeToKrutiDevTest, PairsQuotesAndKeepsTypedLatinApart) {
  ExpectConversions({
      {"single quotes open and close", "'क'", "^d*"},
      {"double quotes open and close", "\"क\"", "\u00DFd\u00DE"},
      {"an odd last quote opens", "'a'b'", "^a*b^"},
      {"curly quotes", "\u2018\u201C\u201D\u2019", "^\u00DE\u00DF*"},
      {"typed x is not the glyph of ga", "xग", "\u00DBx"},
      {"punctuation", "(क), क? क-क.", "\u00BCd\u00BD] d\\ d&d-"},
      {"danda and digits", "ठीक है। १२३", "Bhd gSA \u0192\u201E\u2026"},
  });
}

// Every nukta letter in its two spellings: as one code point and as consonant + U+093C.
TEST(UnicodeToKrutiDevTest, BothSpellingsOfANuktaLetterConvertAlike) {
  struct Letter {
    const char* name;
    const char* single;
    const char* decomposed;
    const char* expected;
  };
  const Letter letters[] = {
      {"qa", "\u0958", "\u0915\u093C", "d"},     {"khha", "\u0959", "\u0916\u093C", "[k"},
      {"ghha", "\u095A", "\u0917\u093C", "x"},   {"za", "\u095B", "\u091C\u093C", "t"},
      {"dddha", "\u095C", "\u0921\u093C", "M+"}, {"rha", "\u095D", "\u0922\u093C", "<+"},
      {"fa", "\u095E", "\u092B\u093C", "Q"},     {"yya", "\u095F", "\u092F\u093C", ";"},
      {"nnna", "\u0929", "\u0928\u093C", "u"},   {"rra", "\u0931", "\u0930\u093C", "j"},
  };
  for (const Letter& l : letters) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(UnicodeToKrutiDev(l.single), l.expected);
    EXPECT_EQ(UnicodeToKrutiDev(l.decomposed), l.expected);
  }
}

// Words whose nukta letter is a cluster's consonant: the moved sign must pass the nukta too.
TEST(UnicodeToKrutiDevTest, NuktaLettersInWords) {
  struct Word {
    const char* word;
    const char* single;
    const char* decomposed;
    const char* expected;
  };
  const Word words[] = {
      {"zindagi", "\u095B\u093F\u0902\u0926\u0917\u0940", "\u091C\u093C\u093F\u0902\u0926\u0917\u0940",
       "ftanxh"},
      {"film", "\u095E\u093F\u0932\u094D\u092E", "\u092B\u093C\u093F\u0932\u094D\u092E", "fQYe"},
      {"marzi", "\u092E\u0930\u094D\u095B\u0940", "\u092E\u0930\u094D\u091C\u093C\u0940", "ethZ"},
      {"zyada", "\u095B\u094D\u092F\u093E\u0926\u093E", "\u091C\u093C\u094D\u092F\u093E\u0926\u093E",
       "T;knk"},
      {"fridge", "\u095E\u094D\u0930\u093F\u091C", "\u092B\u093C\u094D\u0930\u093F\u091C", "f\u00B6jt"},
      {"sadak", "\u0938\u095C\u0915", "\u0938\u0921\u093C\u0915", "lM+d"},
      {"padhai", "\u092A\u095D\u093E\u0908", "\u092A\u0922\u093C\u093E\u0908", "i<+kbZ"},
      {"khushi", "\u0959\u0941\u0936\u0940", "\u0916\u093C\u0941\u0936\u0940", "[kq'kh"},
  };
  for (const Word& w : words) {
    SCOPED_TRACE(w.word);
    EXPECT_EQ(UnicodeToKrutiDev(w.single), w.expected);
    EXPECT_EQ(UnicodeToKrutiDev(w.decomposed), w.expected);
  }
}

// Words as a typist enters them in the legacy font.
TEST(UnicodeToKrutiDevTest, WholeWords) {
  ExpectConversions({
      {"hindi", "हिंदी", "fganh"},
      {"bharat", "भारत", "Hkkjr"},
      {"namaste", "नमस्ते", "ueLrs"},
      {"dharm", "धर्म", "/keZ"},
      {"karya", "कार्य", "dk;Z"},
      {"vidyalay", "विद्यालय", "fo|ky;"},
      {"kripya", "कृपया", "\u2014i;k"},
      {"sikka", "सिक्का", "flDdk"},
      {"shuru", "शुरू", "'kq:"},
      {"ashirvad", "आशीर्वाद", "vk'khokZn"},
      {"priya", "प्रिय", "f\u00E7;"},
      {"khel", "खेल", "[ksy"},
      {"kshama", "क्षमा", "{kek"},
      {"gyan", "ज्ञान", "Kku"},
      {"shri", "श्री", "Jh"},
      {"ank", "अंक", "vad"},
      {"a short sentence", "नया खेल शुरू करें", "u;k [ksy 'kq: djsa"},
  });
}

TEST(UnicodeToKrutiDevTest, InvalidBytesBecomeReplacementCharacters) {
  ExpectConversions({
      {"a stray byte", "\xFF", "\uFFFD"},
      {"a cut-off letter", "\xE0\xA4", "\uFFFD"},
      {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a cut-off letter after a whole one", "\xE0\xA4\x95\xE0\xA4", "d\uFFFD"},
      {"a broken byte between consonant and short i", "क\x80ि", "df\uFFFD"},
      {"a character beyond the BMP stays whole", "\xF0\x9F\x98\x80ि", "f\xF0\x9F\x98\x80"},
      {"a NUL byte", std::string("क\0कि", 10), std::string("d\0fd", 4)},
  });
}

// Random bytes, weighted towards Devanagari lead bytes, quotes and the moved signs: the output is
// always well-formed UTF-8.
TEST(UnicodeToKrutiDevTest, AnyBytesGiveWellFormedText) {
  // clang-format off
  const std::string pieces[] = {"\xE0", "\xA4", "\xA5", "\xBF", "\x8D", "\xBC", "'", "\"", "x", " ", "\x80",
                                "\xFF", "\xF0\x9F", "\xED\xA0", "र्", "ि", "्"};
  // clang-format on
  std::mt19937 random(8);
  for (int run = 0; run < 3000; ++run) {
    std::string input;
    const int length = std::uniform_int_distribution(0, 24)(random);
    for (int i = 0; i < length; ++i) {
      if (std::uniform_int_distribution(0, 2)(random) == 0)
        input += static_cast<char>(std::uniform_int_distribution(0, 255)(random));
      else
        input += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    }
    std::string output;
    ASSERT_NO_THROW(output = UnicodeToKrutiDev(input));
    EXPECT_NO_THROW((void)nlohmann::json(output).dump())
        << "ill-formed output for a " << input.size() << "-byte input";
  }
}

// Random Hindi text built from the letters and signs the font has glyphs for, nukta letters in
// both spellings: nothing comes out as Unicode Devanagari inside the legacy-font text.
TEST(UnicodeToKrutiDevTest, NoDevanagariIsLeftInConvertedHindi) {
  const auto consonants = Split(
      "क ख ग घ ङ च छ ज झ ञ ट ठ ड ढ ण त थ द ध न प फ ब भ म य र ल ळ व श ष स ह "
      "\u0929 \u0931 \u0958 \u0959 \u095A \u095B \u095C \u095D \u095E \u095F "
      "\u0915\u093C \u0916\u093C \u0917\u093C \u091C\u093C \u0921\u093C \u0922\u093C "
      "\u092B\u093C \u092F\u093C \u0928\u093C \u0930\u093C");
  const auto vowels = Split("अ आ इ ई उ ऊ ऋ ए ऐ ऑ ओ औ");
  const auto signs = Split("- - ा ि ी ु ू ृ ॅ े ै ॉ ो ौ ्");
  const auto marks = Split("- - - ं ँ ः");
  const auto gaps = Split("- - - _ ।_ ऽ १ ०");
  std::mt19937 random(11);
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int run = 0; run < 3000; ++run) {
    std::string text;
    const int syllables = std::uniform_int_distribution(1, 8)(random);
    for (int i = 0; i < syllables; ++i) {
      if (std::uniform_int_distribution(0, 5)(random) == 0)
        text += pick(vowels);
      else
        text += pick(consonants) + pick(signs);
      text += pick(marks) + pick(gaps);
    }
    const std::string output = UnicodeToKrutiDev(text);
    EXPECT_FALSE(HasDevanagari(output)) << text << " gives " << output;
  }
}

// What a Hindi text may hold besides Devanagari: the ASCII a legacy font draws as itself or that
// the conversion maps, and the curly quotes it maps. Anything else (a Latin letter, ; or :, a dash
// or an ellipsis) passes through unconverted and would be drawn as the Devanagari glyph at its
// code position: ; is य, : is रू, — is कृ.
std::string StrayForLegacyFont(const std::string& text) {
  constexpr std::string_view kPlainAscii = "0123456789 \n!(){}=?-,.'\"";
  const std::string_view kAllowedThreeByte[] = {"\u2018", "\u2019", "\u201C", "\u201D"};
  std::string stray;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (kPlainAscii.find(text[i]) == std::string_view::npos) stray += text[i];
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view character = std::string_view(text).substr(i, length);
    const bool devanagari = length == 3 && character.size() == 3 && character[0] == '\xE0' &&
                            (character[1] == '\xA4' || character[1] == '\xA5');
    if (!devanagari && std::find(std::begin(kAllowedThreeByte), std::end(kAllowedThreeByte), character) ==
                           std::end(kAllowedThreeByte)) {
      stray += character;
    }
    i += length;
  }
  return stray;
}

// The shipped Hindi texts, as a legacy font would get them: every letter and sign has a glyph, and
// nothing is left that the font would draw as a different letter.
TEST(UnicodeToKrutiDevTest, EveryShippedHindiTextConverts) {
  std::ifstream file(TB_ASSETS_DIR "/Languages/Hindi");
  ASSERT_TRUE(file) << "no Hindi language file";
  int texts = 0;
  for (std::string line; std::getline(file, line);) {
    const auto from = line.find('=');
    if (from == std::string::npos) continue;
    const std::string identifier = line.substr(0, from);
    std::string text = line.substr(from + 1, line.find('=', from + 1) - from - 1);
    SCOPED_TRACE(identifier);
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    EXPECT_EQ(StrayForLegacyFont(text), "") << text;
    EXPECT_FALSE(HasDevanagari(UnicodeToKrutiDev(text))) << text;
    ++texts;
  }
  EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace tb
