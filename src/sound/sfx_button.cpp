#include "sound/sfx_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"

namespace tb {

bool SfxButton::IsOn(const PrefStore& prefs) { return prefs.getInt(kPrefKey, 1) == 1; }

void SfxButton::SetIsOn(PrefStore& prefs, bool on) { prefs.setInt(kPrefKey, on ? 1 : 0); }

void SfxButton::ChangeState() {
  PrefStore& prefs = context().prefs();
  SetIsOn(prefs, !IsOn(prefs));
  UpdateState();
}

void SfxButton::UpdateState() {
  const State& state = IsOn(context().prefs()) ? sfxOn : sfxOff;
  context().audio().transitionTo(state.snapshot, 0.0f);
  if (Image* image = icon ? icon->image() : nullptr) image->picture = state.sprite;
}

void SfxButton::start() {
  if (!icon || !icon->image())
    context().log().warning("SfxButton on \"" + node().name() + "\" has no icon image");
  auto* button = node().getBehaviour<Button>();
  if (!button) button = &node().addBehaviour<Button>();
  track(button->onClick.connect([this] { ChangeState(); }));
  UpdateState();
}

}  // namespace tb
