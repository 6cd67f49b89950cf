#include "games/pathmove/no_path_warning.h"

#include <algorithm>
#include <memory>

#include "engine/animator.h"
#include "engine/context.h"
#include "engine/graphic.h"
#include "engine/interface_texts.h"
#include "engine/node.h"
#include "games/pathmove/game_controller.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

// Hidden at rest; "Play" shows the card with a quick side-to-side shake, holds it, and fades it.
std::shared_ptr<const AnimatorController> WarningStates() {
  using T = AnimTrack::Target;
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Hidden";
  const float end = NoPathWarning::kShownSeconds;
  c->states = {
      {"Hidden", 0, false, "", {{T::Alpha, {{0, 0}}}, {T::OffsetX, {{0, 0}}}}},
      {"Play",
       end,
       false,
       "Hidden",
       {{T::Alpha, {{0, 0}, {0.08f, 1}, {end - 0.5f, 1}, {end, 0}}},
        {T::OffsetX, {{0, 0}, {0.06f, -14}, {0.12f, 12}, {0.18f, -9}, {0.24f, 6}, {0.30f, -3}, {0.36f, 0}}}}},
  };
  // A second warning while one shows starts it again.
  c->transitions.push_back({"Play", "", "Play"});
  return c;
}

}  // namespace

NoPathWarning::NoPathWarning(GameController& gameController, Node& message, std::string textId,
                             std::string fallback)
    : gameController(gameController),
      message_(message),
      textId_(std::move(textId)),
      fallback_(std::move(fallback)) {}

void NoPathWarning::start() {
  track(gameController.NoPath.connect([this] { OnNoPath(); }));
}

void NoPathWarning::OnNoPath() {
  // Looked up as it shows, so a language chosen since the last warning is the one it speaks.
  if (Text* text = message_.text()) text->text = InterfaceTexts::Of(context()).Text(textId_, fallback_);
  if (auto* animator = node().getBehaviour<Animator>()) animator->setTrigger("Play");
}

NoPathWarning& AddNoPathWarning(GameController& board, const std::string& textId,
                                const std::string& fallback) {
  // Over the board's panel (a later sibling draws on top), centred on the field.
  Node& warning = board.node().createChild("NoPathWarning");
  const Vec2 field = board.fieldTransform ? board.fieldTransform->size() : board.node().size();
  const float height = std::max(board.brickTemplate.size.y * 1.1f, 64.0f);
  warning.rect().sizeDelta = {field.x * 0.8f, height};
  warning.alpha = 0;
  auto& card = warning.setGraphic<Image>();
  card.shape = Shape::RoundedRect;
  card.radius = 0.3f;
  card.raycastTarget = false;
  // Inverted from the screen (the text colour as the card), so it stands out over any board.
  warning.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text);

  Node& message = warning.createChild("Message");
  message.rect().stretch(height * 0.12f);
  auto& text = message.setGraphic<Text>();
  text.text = fallback;
  text.style.size = height * 0.5f;
  text.style.bold = true;
  message.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background);

  warning.addBehaviour<Animator>(WarningStates());
  return warning.addBehaviour<NoPathWarning>(board, message, textId, fallback);
}

}  // namespace tb
