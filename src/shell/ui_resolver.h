// The language menu: its button opens the language selector (time crawls at a tenth of its speed
// while it is open), and a choice loads that language and rewrites every text of the screen.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace tb {

class LangResolver;
class Node;

class UIResolver final : public Behaviour {
 public:
  // `onClosed` runs after the selector has closed and time runs again (the screen re-applies a
  // locked game's frozen time there).
  UIResolver(Node* languageSelector, std::function<void()> onClosed)
      : languageSelector(languageSelector), onClosed_(std::move(onClosed)) {}

  void LanguageButton();
  void SelectLanguage(const std::string& lang);
  // Closes the selector without a choice.
  void CloseSelector();

  Node* languageSelector;
  LangResolver* langResolver = nullptr;

 protected:
  void start() override;

 private:
  std::function<void()> onClosed_;
};

}  // namespace tb
