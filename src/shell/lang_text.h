// Marks a text element as a fixed text of the interface: it shows the loaded language's text
// for `Identifier`. It fills itself in when it starts, so elements made after a language was
// chosen (a rebuilt screen, a new tile) show the same language; a missing identifier leaves the
// element's text as it was.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace tb {

class LangText final : public Behaviour {
 public:
  explicit LangText(std::string identifier) : Identifier(std::move(identifier)) {}

  std::string Identifier;

  // Shows the identifier's text now (after changing Identifier, say).
  void Resolve();

 protected:
  void awake() override { Resolve(); }
};

}  // namespace tb
