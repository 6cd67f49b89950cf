#include "shell/lang_resolver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/context.h"
#include "engine/interface_texts.h"
#include "engine/node.h"
#include "engine/world.h"
#include "shell/lang_text.h"
#include "shell/language_file.h"
#include "shell/unicode_to_kruti_dev.h"

namespace tb {
namespace {

// A name as it may appear in a log line: printable ASCII only, and not endless.
std::string printable(std::string_view name) {
  std::string out;
  for (const unsigned char c : name.substr(0, 64)) out += std::isprint(c) ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

LangResolver::LangResolver(Context& context) : context_(context) {
  ReadProperties(std::string(NoChoice));
  // The games' own messages (the no-path card, say) are in the interface language too; they
  // are Unicode text, which the Devanagari font draws, whatever font a plain element uses.
  InterfaceTexts::Of(context).SetLookup([this](const std::string& identifier) { return Text(identifier); });
}

LangResolver& LangResolver::Instance(Context& context) { return context.service<LangResolver>(); }

std::vector<std::string> LangResolver::Languages(const Resources& resources) {
  std::vector<std::string> out;
  for (const auto& name : resources.names(ResourcePrefix)) {
    const std::string lang = name.substr(ResourcePrefix.size());
    if (!lang.empty() && lang.find('/') == std::string::npos) out.push_back(lang);
  }
  return out;
}

void LangResolver::ReadProperties(const std::string& requested) {
  PrefStore& prefs = context_.prefs();
  Log& log = context_.log();
  std::string lang = requested;
  if (lang == NoChoice) {
    lang = prefs.getString(PrefKey, NoChoice);
    if (lang == NoChoice && prefs.hasKey(PrefKey)) {
      // Something other than a text is stored there: it cannot name a language.
      log.warning("LangResolver: the stored language is not a text; the device's language is used");
    }
    if (lang == NoChoice) lang = context_.app().systemLanguage;
  }
  _language = lang;
  log.info("Language: " + printable(_language));
  prefs.setString(PrefKey, lang);

  // Looked up among the language files by name, never joined into a path.
  const auto known = Languages(context_.resources());
  std::optional<std::string> text;
  if (std::find(known.begin(), known.end(), lang) != known.end()) {
    text = context_.resources().text(std::string(ResourcePrefix) + lang);
  }
  if (!text) {
    log.warning("LangResolver: no language file for \"" + printable(lang) + "\"; English is shown");
    _language = Fallback;
    text = context_.resources().text(std::string(ResourcePrefix) + std::string(Fallback));
    if (!text) log.error("LangResolver: the English language file is missing; texts keep their defaults");
  }
  if (!text) return;
  // Insert or replace: an identifier the new file lacks keeps the text of the language before.
  for (auto& [identifier, value] : ParseLanguageFile(*text)) _lang[identifier] = std::move(value);
}

bool LangResolver::ConvertsForLegacyFont() const {
  if (_language != "Hindi") return false;
  const std::string& font = context_.app().legacyDevanagariFont;
  std::error_code ec;
  return !font.empty() && std::filesystem::is_regular_file(font, ec);
}

std::optional<std::string> LangResolver::Text(std::string_view identifier) const {
  const auto it = _lang.find(identifier);
  if (it == _lang.end()) return std::nullopt;
  return Unescape(it->second);
}

void LangResolver::Resolve(LangText& marker) const {
  tb::Text* element = marker.node().text();
  if (!element) return;
  const auto it = _lang.find(marker.Identifier);
  if (it == _lang.end()) return;
  if (ConvertsForLegacyFont()) {
    // Escapes first: the conversion turns some characters into a backslash, and the line breaks
    // ("\n") must reach the font as line breaks, not as two letters.
    element->text = UnicodeToKrutiDev(Unescape(it->second));
    element->style.legacyFont = true;
  } else {
    element->text = Unescape(it->second);
    element->style.legacyFont = false;
  }
}

void LangResolver::ResolveTexts(World& world) const {
  for (LangText* marker : world.findAll<LangText>()) Resolve(*marker);
}

}  // namespace tb
