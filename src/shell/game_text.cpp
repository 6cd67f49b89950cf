/*
 * Keeps the node's LangText pointed at the current game's identifier, choosing it again on each
 * ProgressUpdate.
 */
#include "shell/game_text.h"

#include "engine/context.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "shell/lang_resolver.h"
#include "shell/lang_text.h"

namespace tb {

void GameText::awake() {
  if (!node().getBehaviour<LangText>()) node().addBehaviour<LangText>(std::string{});
  track(UserProgress::Current(context()).ProgressUpdate.connect([this] { Refresh(); }));
  Refresh();
}

void GameText::Refresh() {
  auto* marker = node().getBehaviour<LangText>();
  Text* text = node().text();
  if (!marker || !text) return;
  const std::string& id = UserProgress::Current(context()).CurrentGameId();
  const auto& resolver = LangResolver::Instance(context());
  std::string identifier = id + suffix_;
  if (!resolver.Text(identifier) && !fallbackIdentifier_.empty()) identifier = fallbackIdentifier_;
  // Written before Resolve, which replaces it when the language has the identifier and otherwise
  // leaves it standing.
  if (const auto it = fallbackTexts_.find(id); it != fallbackTexts_.end()) text->text = it->second;
  marker->Identifier = identifier;
  marker->Resolve();
}

}  // namespace tb
