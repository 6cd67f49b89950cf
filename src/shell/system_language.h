// The device's language, read from the locale settings the way POSIX programs do (LC_ALL, then
// LC_MESSAGES, then LANG; the first that is set wins), as the English name of the language
// ("de_DE.UTF-8" → "German"). The name is only ever used to look a language file up by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tb {

// "German" for "de", "de_DE", "de_AT.UTF-8@euro"; "English" for "C", "POSIX", an empty or unknown
// code.
std::string LanguageFromLocale(std::string_view locale);

// Reads the variables through `getenv` (std::getenv in the app, a table in tests).
std::string SystemLanguage(const std::function<const char*(const char*)>& getenv);

}  // namespace tb
