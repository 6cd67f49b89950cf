// The sound on/off toggle. The choice is kept in the preference store under "Sfx" (1 on, 0 off,
// missing means on) and applied by switching the mixer between two snapshots, so muting
// silences every player at once instead of each effect checking a flag.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace tb {

class Node;
class PrefStore;

class SfxButton : public Behaviour {
 public:
  struct State {
    std::string snapshot;  // mixer snapshot name (the engine's mixer has "SfxOn" and "SfxOff")
    std::string sprite;    // icon picture, e.g. "Icons/sfx_on"
  };

  static constexpr const char* kPrefKey = "Sfx";

  Node* icon = nullptr;  // the node whose Image shows the state
  State sfxOn;
  State sfxOff;

  // On exactly when the stored value is 1; anything else (a damaged 5, say) counts as off.
  static bool IsOn(const PrefStore& prefs);
  static void SetIsOn(PrefStore& prefs, bool on);

  // The toggle's click: flips the stored choice and applies it.
  void ChangeState();
  // Applies the stored choice: mixer snapshot at once, icon picture.
  void UpdateState();

 protected:
  // Binds the click of the tb::Button on this node (adding one when there is none) and applies
  // the stored choice, so the mixer matches it from the first frame.
  void start() override;
};

}  // namespace tb
