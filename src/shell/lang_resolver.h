// The one owner of the interface texts: it picks the language at launch (the stored choice, else
// the device's language, else English), loads that language's file, and writes the texts into
// every element marked with a LangText. One per context; it outlives screen reloads.
//
// Language names come from the store and the command line, so they are only ever looked up among
// the language files by name ("Languages/<name>"): a name never becomes a file path.
//
// Hindi: plain text elements show the text converted for a legacy Devanagari font only when such
// a font is configured (the app's legacyDevanagariFont setting names its file); otherwise they
// show the Unicode text, which the Devanagari font draws, so no player sees Latin letters in
// place of Hindi.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Context;
class LangText;
class Resources;
class World;

class LangResolver {
 public:
  static constexpr char Separator = '=';
  static constexpr std::string_view PrefKey = "kelvaro.tindlebox.language";
  static constexpr std::string_view NoChoice = "NULL";
  static constexpr std::string_view ResourcePrefix = "Languages/";
  static constexpr std::string_view Fallback = "English";

  // Chooses and loads the launch language (use Instance rather than constructing one).
  explicit LangResolver(Context& context);
  LangResolver(const LangResolver&) = delete;
  LangResolver& operator=(const LangResolver&) = delete;

  static LangResolver& Instance(Context& context);

  // Selects, stores and loads a language; "NULL" lets the stored choice or the device decide.
  void ReadProperties(const std::string& requested);
  // Writes the texts into every LangText of the scene, hidden ones included.
  void ResolveTexts(World& world) const;
  void Resolve(LangText& marker) const;

  // The identifier's text with escapes resolved, as a plain element shows it; none when the
  // loaded languages never gave it.
  std::optional<std::string> Text(std::string_view identifier) const;
  // The name of the loaded language ("English" after a fallback).
  const std::string& Language() const { return _language; }
  bool ConvertsForLegacyFont() const;

  // Every language with a file, in sorted order.
  static std::vector<std::string> Languages(const Resources& resources);

 private:
  Context& context_;
  std::map<std::string, std::string, std::less<>> _lang;
  std::string _language;
};

}  // namespace tb
