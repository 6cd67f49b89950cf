// The language menu: its button opens the language selector (time stands still while it is open,
// as behind every panel over the game), and a choice loads that language and rewrites every text
// of the screen.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace tb {

class LangResolver;
class Node;

class UIResolver final : public Behaviour {
 public:
  explicit UIResolver(Node* languageSelector) : languageSelector(languageSelector) {}

  void LanguageButton();
  void SelectLanguage(const std::string& lang);
  // Closes the selector without a choice.
  void CloseSelector();

  Node* languageSelector;
  LangResolver* langResolver = nullptr;

 protected:
  void start() override;
};

}  // namespace tb
