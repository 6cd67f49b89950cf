/*
 * Shows the preference store's messages one at a time on a card. Each update moves new notices
 * into a queue, counts down the message on show and, once its time is up, brings on the next; a
 * non-empty showing_ means the card is taken.
 */
#include "shell/player_notice.h"

#include "engine/context.h"
#include "engine/node.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

constexpr float kCardHeight = 66;

}  // namespace

PlayerNotice& PlayerNotice::Create(Node& parent, Vec2 centre, float width) {
  const Vec2 cardSize{width, kCardHeight};
  Node& holder = parent.createChild("Notice");
  holder.rect().stretch();
  auto& notice = holder.addBehaviour<PlayerNotice>();
  Node& card = MakePanel(holder, "NoticeCard", centre, cardSize, SetThemeColor::ColorType::Field, 0, 0.2f);
  // Touches pass through the card to the controls beneath it.
  card.image()->raycastTarget = false;
  for (int i = 0; i < 2; ++i) {
    notice.lines_[i] =
        &MakeText(card, "Line" + std::to_string(i + 1), {"", 24, i == 0},
                  {cardSize.x / 2, cardSize.y * (i == 0 ? 0.72f : 0.3f)}, {cardSize.x - 32, 32});
  }
  card.setActive(false);
  notice.card_ = &card;
  return notice;
}

void PlayerNotice::update(float) {
  for (auto& message : context().prefs().takeNotices()) queue_.push_back(std::move(message));
  if (!showing_.empty()) {
    // Unscaled time lets the message run out even while the game's clock is paused.
    left_ -= context().clock().unscaledDeltaTime();
    if (left_ > 0) return;
    showing_.clear();
    card_->setActive(false);
  }
  if (!queue_.empty()) {
    show(queue_.front());
    queue_.pop_front();
  }
}

void PlayerNotice::ShowNow(const std::string& message) {
  // Waiting messages are dropped and the one on show is replaced at once, with a full showing
  // time.
  queue_.clear();
  show(message);
}

void PlayerNotice::show(const std::string& message) {
  // Two lines on the narrow card: the first sentence, then the rest.
  const auto stop = message.find(". ");
  // "Saved. Try again." has its stop at 5: the first line keeps the full stop, "Saved.", and the
  // second starts past the space at 7, "Try again."
  lines_[0]->text()->text = stop == std::string::npos ? message : message.substr(0, stop + 1);
  lines_[1]->text()->text = stop == std::string::npos ? std::string() : message.substr(stop + 2);
  showing_ = message;
  left_ = kShowSeconds;
  card_->setActive(true);
  card_->setAsLastSibling();
}

}  // namespace tb
