// Hindi on plain text elements is drawn with a legacy Devanagari font of the Kruti Dev family,
// whose glyphs sit at Latin code positions and which expects the short-i sign before its
// consonant cluster and the reph after its syllable. This converts Unicode Devanagari into the
// character sequence such a font shows correctly.
#pragma once

#include <string>
#include <string_view>

namespace tb {

// UTF-8 in, UTF-8 of the legacy-font code points out. Any byte string is accepted: bytes that are
// not well-formed UTF-8 become U+FFFD (one per maximal ill-formed subsequence) and conversion goes
// on, so no input makes it fail.
std::string UnicodeToKrutiDev(std::string_view utf8);

}  // namespace tb
