// A fixed text that belongs to the current game: the game's name in the title, its how-to-play
// text on the help card. It follows the game the player pages to and shows the text under the
// game's id + `suffix` in the language files ("dad11_name", "dad11_howto": each game adds its own
// lines); a game the files do not know (a test game) shows `fallbackIdentifier`'s text, or else
// the given fallback text.
#pragma once

#include <map>
#include <string>

#include "engine/behaviour.h"

namespace tb {

class GameText final : public Behaviour {
 public:
  GameText(std::string suffix, std::string fallbackIdentifier,
           std::map<std::string, std::string> fallbackTexts)
      : suffix_(std::move(suffix)),
        fallbackIdentifier_(std::move(fallbackIdentifier)),
        fallbackTexts_(std::move(fallbackTexts)) {}

  void Refresh();

 protected:
  void awake() override;

 private:
  std::string suffix_;
  std::string fallbackIdentifier_;
  std::map<std::string, std::string> fallbackTexts_;  // game id → text
};

}  // namespace tb
