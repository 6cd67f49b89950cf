// The interface language's fixed texts by identifier, for the parts below the shell that show a
// text of their own (a game's message over its board). The shell's language loader installs the
// lookup; until it does, nothing is found and each caller shows its own fallback text.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tb {

class Context;

class InterfaceTexts {
 public:
  // The text to show for an identifier on a plain text element, or none when it has none.
  using Lookup = std::function<std::optional<std::string>(const std::string& identifier)>;

  InterfaceTexts() = default;
  explicit InterfaceTexts(Context&) {}
  static InterfaceTexts& Of(Context& context);

  void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
  // The identifier's text, else `fallback`.
  std::string Text(const std::string& identifier, const std::string& fallback) const;

 private:
  Lookup lookup_;
};

}  // namespace tb
