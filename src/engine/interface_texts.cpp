/*
 * Resolves interface texts through one instance per context.
 */
#include "engine/interface_texts.h"

#include "engine/context.h"

namespace tb {

InterfaceTexts& InterfaceTexts::Of(Context& context) { return context.service<InterfaceTexts>(); }

std::string InterfaceTexts::Text(const std::string& identifier, const std::string& fallback) const {
  if (lookup_) {
    // An empty string counts as found and replaces the fallback.
    if (auto text = lookup_(identifier)) return *text;
  }
  return fallback;
}

}  // namespace tb
