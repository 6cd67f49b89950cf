/*
 * Walks the LangText markers of the world and maps each identifier to the text its node shows at
 * this moment.
 */
#include "shell/visible_texts.h"

#include "engine/node.h"
#include "engine/world.h"
#include "shell/lang_text.h"

namespace tb {

nlohmann::ordered_json VisibleTexts(World& world) {
  auto out = nlohmann::ordered_json::object();
  for (LangText* marker : world.findAll<LangText>()) {
    const Node& node = marker->node();
    if (!node.activeInHierarchy() || !node.text() || marker->Identifier.empty()) continue;
    // Two visible markers with the same identifier share one entry, which keeps the text of the
    // later one.
    out[marker->Identifier] = node.text()->text;
  }
  return out;
}

}  // namespace tb
