// Shows the coin balance on the text element it sits on, repainted on every progress change.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class Text;

class CoinsCounter final : public Behaviour {
 public:
  void OnProgressUpdate();

 protected:
  void start() override;

 private:
  Text* label = nullptr;
};

}  // namespace tb
