#include "sound/sfx_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/printable_text.h"

namespace tb {
namespace {

// Whether this run has already reported an odd stored value: the toggle is rebuilt with the
// screen on every restart, and one line says it.
struct OddSfxValueReported {
  explicit OddSfxValueReported(Context&) {}
  bool reported = false;
};

// The stored value, described, when it is neither 0 nor 1; empty otherwise (a missing key too).
std::string oddValue(const PrefStore& prefs) {
  switch (prefs.typeOf(SfxButton::kPrefKey)) {
    case PrefStore::ValueType::Missing:
      return {};
    case PrefStore::ValueType::Integer: {
      // Read twice with different defaults: a number that does not fit gives each its default.
      const int a = prefs.getInt(SfxButton::kPrefKey, 0), b = prefs.getInt(SfxButton::kPrefKey, 1);
      if (a != b) return "a number too large for an int";
      return a == 0 || a == 1 ? std::string() : std::to_string(a);
    }
    case PrefStore::ValueType::Text:
      return "the text \"" + PrintableText(prefs.getString(SfxButton::kPrefKey), 40) + "\"";
    default:
      return "a real number or binary data";
  }
}

}  // namespace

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
  if (auto& once = context().service<OddSfxValueReported>(); !once.reported) {
    if (const std::string odd = oddValue(context().prefs()); !odd.empty()) {
      once.reported = true;
      // Only a stored integer other than 1 reads as off; a value that is no integer reads as
      // the default, on. The line says which, so it never contradicts what the player hears.
      const bool on = IsOn(context().prefs());
      context().log().warning("SfxButton: the stored \"Sfx\" value is " + odd +
                              ", neither 0 (off) nor 1 (on); the sound is " +
                              (on ? "on until it is switched off" : "off until it is switched on"));
    }
  }
  UpdateState();
}

}  // namespace tb
