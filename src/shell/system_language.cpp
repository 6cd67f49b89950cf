/*
 * Picks the first locale variable that has a value, cuts it down to its leading letters and looks
 * those up in a fixed table, with English for whatever the table lacks.
 */
#include "shell/system_language.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tb {

std::string LanguageFromLocale(std::string_view locale) {
  // Portuguese is offered as Brazilian Portuguese, so every Portuguese locale gets it.
  static const std::map<std::string, std::string, std::less<>> kNames = {
      {"en", "English"},    {"de", "German"},    {"fr", "French"},     {"pt", "Brazilian"},
      {"nl", "Dutch"},      {"es", "Spanish"},   {"it", "Italian"},    {"hi", "Hindi"},
      {"ja", "Japanese"},   {"zh", "Chinese"},   {"ko", "Korean"},     {"ru", "Russian"},
      {"pl", "Polish"},     {"tr", "Turkish"},   {"sv", "Swedish"},    {"da", "Danish"},
      {"fi", "Finnish"},    {"nb", "Norwegian"}, {"no", "Norwegian"},  {"cs", "Czech"},
      {"el", "Greek"},      {"hu", "Hungarian"}, {"ar", "Arabic"},     {"he", "Hebrew"},
      {"uk", "Ukrainian"},  {"ro", "Romanian"},  {"id", "Indonesian"}, {"th", "Thai"},
      {"vi", "Vietnamese"}, {"ca", "Catalan"}};
  std::string code;
  // Stops at the first character that is not a letter, so "pt_BR.UTF-8" leaves "pt". The casts
  // matter because the cctype functions are undefined for negative char values.
  for (const char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto it = kNames.find(code);
  return it != kNames.end() ? it->second : "English";
}

std::string SystemLanguage(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset. The first one with a value decides even if its code is
    // unknown: LC_ALL=C gives English although LANG says de_DE.
    if (const char* value = getenv(name); value && *value) return LanguageFromLocale(value);
  }
  return "English";
}

}  // namespace tb
