/*
 * Passes the marker to the context's LangResolver, which writes the text.
 */
#include "shell/lang_text.h"

#include "engine/context.h"
#include "shell/lang_resolver.h"

namespace tb {

void LangText::Resolve() { LangResolver::Instance(context()).Resolve(*this); }

}  // namespace tb
