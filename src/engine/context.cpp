#include "engine/context.h"

namespace tb {

Context::Context(ContextOptions options)
    : log_(options.logSink ? Log(options.logSink) : Log()),
      prefs_(nullptr),
      random_(options.seed),
      resources_(options.assetsDir, log_),
      sounds_(resources_, log_) {
  prefs_ = std::make_unique<PrefStore>(options.prefsPath, log_);
  app_.systemLanguage = options.systemLanguage;
  app_.legacyDevanagariFont = options.legacyDevanagariFont;
}

Context::~Context() {
  // Later services may use earlier ones while they go, so they are destroyed newest first.
  while (!services_.empty()) services_.pop_back();
}

}  // namespace tb
