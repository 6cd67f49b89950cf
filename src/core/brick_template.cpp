/*
 * Turns a preset's JSON into the look of a brick and builds brick nodes from it. FromJson covers
 * only the plain look values; size, outline, animations and the behaviour factory keep their
 * defaults until the caller sets them. Instantiate then reads the finished template without
 * changing it, so one template serves a whole board. Each copy is a root node with a shadow, a
 * body and optional labels as children, while the behaviour and the animator sit on the root and
 * act on the brick as a whole.
 */
#include "core/brick_template.h"

#include "core/numbered_brick.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/polygon.h"

namespace tb {

// Builds a new controller on every call. Instantiate falls back to it for each brick whose
// template has no animations, so setting that field once lets all copies share one controller.
std::shared_ptr<const AnimatorController> BrickTemplate::DefaultAnimations() {
  using T = AnimTrack::Target;
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Default";
  // Keys are time and value pairs. The last key of Land and Merge falls on the state's duration,
  // 0.22, with value 1, so the return to Default shows no jump. Default holds both scale and alpha
  // at 1 because Blink changes both and may be left in the middle of a pulse.
  c->states = {
      {"Default", 0, false, "", {{T::Scale, {{0, 1}}}, {T::Alpha, {{0, 1}}}}},
      // A short squash: wider and lower on touching down, a little overshoot, then rest.
      {"Land",
       0.22f,
       false,
       "Default",
       {{T::ScaleX, {{0, 1}, {0.06f, 1.08f}, {0.14f, 0.97f}, {0.22f, 1}}},
        {T::ScaleY, {{0, 1}, {0.06f, 0.9f}, {0.14f, 1.05f}, {0.22f, 1}}}}},
      // A pop: quickly larger, then settle back.
      {"Merge", 0.22f, false, "Default", {{T::Scale, {{0, 1}, {0.07f, 1.15f}, {0.22f, 1}}}}},
      // The selected brick breathes until it is released.
      {"Blink",
       0.8f,
       true,
       "",
       {{T::Scale, {{0, 1}, {0.4f, 0.9f}, {0.8f, 1}}}, {T::Alpha, {{0, 1}, {0.4f, 0.7f}, {0.8f, 1}}}}},
  };
  // A state added above gets no transition until its name joins this list too.
  for (const char* s : {"Land", "Merge", "Blink", "Default"}) c->transitions.push_back({s, "", s});
  return c;
}

// Never fails: a value that is not an object gives the plain defaults, and a missing or mistyped
// member keeps its own default while the others are still read.
BrickTemplate BrickTemplate::FromJson(const nlohmann::ordered_json& json) {
  BrickTemplate t;
  if (!json.is_object()) return t;
  auto readFloat = [&](const char* key, float& out) {
    if (auto it = json.find(key); it != json.end() && it->is_number()) out = it->get<float>();
  };
  readFloat("moveDuration", t.moveDuration);
  readFloat("cornerRadius", t.cornerRadius);
  readFloat("inset", t.inset);
  readFloat("fontScale", t.fontScale);
  if (auto it = json.find("pivot");
      it != json.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    t.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  // "text" leaves only the number, "picture" only the image, "none" neither; any other string
  // turns both on. Without the member the defaults stand: number on, image off.
  if (auto it = json.find("label"); it != json.end() && it->is_string()) {
    // "none" for bricks that carry only a colour (the block puzzle's).
    t.textLabel = *it != "picture" && *it != "none";
    t.imageLabel = *it != "text" && *it != "none";
  }
  return t;
}

NumberedBrick& BrickTemplate::Instantiate(Node& parent, const std::string& name) const {
  Node& root = parent.createChild(name);
  root.rect().anchorMin = root.rect().anchorMax = {0, 0};
  root.rect().pivot = pivot;
  root.rect().sizeDelta = size;

  // Margins are measured on the shorter side so that they are equal on both axes. At the default
  // 100 by 100 the inset is 3.5 units, and the shadow drops 3.5 too, so its lower edge just
  // reaches the edge of the cell.
  const float side = std::min(size.x, size.y);
  Node& shadow = root.createChild("Shadow");
  shadow.rect().stretch(side * inset);
  shadow.rect().anchoredPosition = {0, -side * 0.035f};
  // Shadow and body share this so that their silhouettes always match. With an outline the corner
  // radius is not used.
  const auto shapeBody = [this](Image& image) {
    if (outline.empty()) {
      image.shape = Shape::RoundedRect;
      image.radius = cornerRadius;
    } else {
      image.shape = Shape::Polygon;
      image.points = outline;
    }
  };
  auto& shadowImage = shadow.setGraphic<Image>();
  shapeBody(shadowImage);
  shadowImage.color = {0, 0, 0, 0.22f};
  shadowImage.raycastTarget = false;

  Node& body = root.createChild("Body");
  body.rect().stretch(side * inset);
  auto& bodyImage = body.setGraphic<Image>();
  shapeBody(bodyImage);
  // A shaped brick (a hexagon) catches taps on its whole outline, inset included, and nowhere
  // else: its box reaches over the neighbouring cells.
  if (!outline.empty()) bodyImage.hitArea = OutlineInBox(outline, size, size - Vec2{2, 2} * (side * inset));

  // A custom factory runs when the shadow and body exist but the labels and animator do not, so it
  // cannot look those up yet. The brick's fields below are set after it returns and overwrite what
  // it put there.
  NumberedBrick& brick = makeBehaviour ? makeBehaviour(root) : root.addBehaviour<NumberedBrick>();
  brick.sprite = &bodyImage;
  brick.moveDuration = moveDuration;
  if (textLabel) {
    Node& label = root.createChild("Label");
    label.rect().stretch(side * (inset + 0.06f));
    auto& text = label.setGraphic<Text>();
    text.style.size = size.y * fontScale;
    text.style.bold = true;
    brick.label = &label;
  }
  if (imageLabel) {
    Node& picture = root.createChild("LabelImage");
    picture.rect().stretch(side * (inset + 0.1f));
    auto& image = picture.setGraphic<Image>();
    image.shape = Shape::Picture;
    image.raycastTarget = false;
    brick.labelImage = &picture;
  }
  root.addBehaviour<Animator>(animations ? animations : DefaultAnimations());
  return brick;
}

}  // namespace tb
