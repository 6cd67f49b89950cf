/*
 * Paints the balance once at start and again on each `ProgressUpdate`; on a node without a text
 * element it paints nothing.
 */
#include "shell/coins_counter.h"

#include <string>

#include "engine/node.h"
#include "persistence/user_progress.h"

namespace tb {

void CoinsCounter::start() {
  label = node().text();
  OnProgressUpdate();
  track(UserProgress::Current(context()).ProgressUpdate.connect([this] { OnProgressUpdate(); }));
}

void CoinsCounter::OnProgressUpdate() {
  if (label) label->text = std::to_string(UserProgress::Current(context()).Coins());
}

}  // namespace tb
