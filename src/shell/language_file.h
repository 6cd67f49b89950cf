// The language files: one `identifier=text` entry per line. Lines are split at every line feed
// (a carriage return before it stays part of the text); the identifier is everything before the
// first '=', the text everything between the first and a second '=' (the rest is ignored).
// Identifiers are used exactly as written. A line without '=' (a blank line, a comment) is
// skipped. Texts may hold backslash escapes, resolved when a text is shown.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

std::vector<std::pair<std::string, std::string>> ParseLanguageFile(std::string_view text);

// Resolves \n \t \r \f \v \a \e, \xHH, \uHHHH, octal (up to three digits), \cX control
// characters, and a backslash before any other character, which yields that character. An
// escape that is cut short (\x4, a trailing backslash) is kept as written.
std::string Unescape(std::string_view s);

}  // namespace tb
