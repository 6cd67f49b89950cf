/*
 * Shows and hides the language selector and applies the chosen language. A choice reads the
 * language's properties first, then rewrites the texts from them, then closes the selector.
 */
#include "shell/ui_resolver.h"

#include "engine/context.h"
#include "engine/node.h"
#include "shell/lang_resolver.h"

namespace tb {

void UIResolver::start() {
  langResolver = &LangResolver::Instance(context());
  langResolver->ResolveTexts(world());
}

void UIResolver::LanguageButton() {
  if (languageSelector) {
    languageSelector->setActive(true);
    languageSelector->setAsLastSibling();
  }
}

void UIResolver::SelectLanguage(const std::string& lang) {
  // Falls back to the shared instance when a choice arrives before start() has run.
  LangResolver& resolver = langResolver ? *langResolver : LangResolver::Instance(context());
  resolver.ReadProperties(lang);
  resolver.ResolveTexts(world());
  CloseSelector();
}

void UIResolver::CloseSelector() {
  if (languageSelector) languageSelector->setActive(false);
}

}  // namespace tb
