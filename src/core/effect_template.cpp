/*
 * Reads a named effect from a JSON resource into a template of drawable parts plus one animation,
 * and copies that template into the scene as a small node tree. Load checks the data and fills the
 * gaps with defaults, so Instantiate only has to scale and build. The animation is a single state
 * called "Play" on the root node, so the parts move and fade together rather than one by one.
 * Copies share the controller through its pointer.
 */
#include "core/effect_template.h"

#include <algorithm>

#include "engine/color_text.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "sound/play_sfx.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

// All or nothing: an array of the wrong length, or with one entry that is not a number, gives the
// whole fallback rather than half of it.
Vec2 readVec2(const Json& j, const char* key, Vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float readFloat(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Missing and mistyped members both read as an empty string, which matches no shape or target name
// and, for the sound, means silence.
std::string readString(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Names must match exactly, case included. Polygon has no name here, as Load reads no corner
// points for a part.
std::optional<Shape> shapeNamed(const std::string& s) {
  static const std::pair<const char*, Shape> kShapes[] = {
      {"rect", Shape::Rect}, {"roundedRect", Shape::RoundedRect}, {"circle", Shape::Circle},
      {"ring", Shape::Ring}, {"outline", Shape::Outline},         {"picture", Shape::Picture},
      {"text", Shape::Text}};
  for (auto& [name, shape] : kShapes) {
    if (s == name) return shape;
  }
  return std::nullopt;
}

std::optional<AnimTrack::Target> targetNamed(const std::string& s) {
  using T = AnimTrack::Target;
  static const std::pair<const char*, T> kTargets[] = {{"scale", T::Scale},     {"scaleX", T::ScaleX},
                                                       {"scaleY", T::ScaleY},   {"alpha", T::Alpha},
                                                       {"offsetX", T::OffsetX}, {"offsetY", T::OffsetY}};
  for (auto& [name, t] : kTargets) {
    if (s == name) return t;
  }
  return std::nullopt;
}

}  // namespace

// Only a missing document or one that is not an object makes this fail, with a log entry. Smaller
// mistakes inside are skipped or replaced by defaults without a message.
std::optional<EffectTemplate> EffectTemplate::Load(Resources& resources, const std::string& name, Log& log) {
  auto doc = resources.json("Effects/" + name);
  if (!doc || !doc->is_object()) {
    log.error("Effect \"" + name + "\" is missing or not an object");
    return std::nullopt;
  }
  EffectTemplate t;
  // Read before the parts, because a part without its own size takes the effect's.
  t.size = readVec2(*doc, "size", t.size);
  t.sound = readString(*doc, "sound");
  if (auto parts = doc->find("parts"); parts != doc->end() && parts->is_array()) {
    for (const auto& p : *parts) {
      if (!p.is_object()) continue;
      Part part;
      part.name = readString(p, "name");
      part.shape = shapeNamed(readString(p, "shape")).value_or(Shape::Circle);
      part.color = ParseColor(readString(p, "color")).value_or(Color{1, 1, 1, 1});
      part.size = readVec2(p, "size", t.size);
      part.offset = readVec2(p, "offset", {0, 0});
      part.radius = readFloat(p, "radius", 0);
      part.thickness = readFloat(p, "thickness", 0);
      part.picture = readString(p, "picture");
      part.text = readString(p, "text");
      // Needs the part's size to be set already: a part 50 high without a font size gets 30.
      part.fontSize = readFloat(p, "fontSize", part.size.y * 0.6f);
      t.parts.push_back(std::move(part));
    }
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = "Play";
  // Without an "animation" object the state keeps zero duration and no tracks; with one that omits
  // the duration it lasts 1. It neither loops nor names a following state.
  AnimState play{"Play", 0, false, "", {}};
  if (auto anim = doc->find("animation"); anim != doc->end() && anim->is_object()) {
    play.duration = readFloat(*anim, "duration", 1);
    if (auto tracks = anim->find("tracks"); tracks != anim->end() && tracks->is_array()) {
      for (const auto& tr : *tracks) {
        if (!tr.is_object()) continue;
        auto target = targetNamed(readString(tr, "target"));
        // An unknown target drops the whole track, whereas a bad key below drops only itself. A
        // track may thus end up with no keys and is still added.
        if (!target) continue;
        AnimTrack track{*target, {}};
        if (auto keys = tr.find("keys"); keys != tr.end() && keys->is_array()) {
          for (const auto& k : *keys) {
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
              // Keys stay in file order; nothing here sorts them by time.
              track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
            }
          }
        }
        play.tracks.push_back(std::move(track));
      }
    }
  }
  controller->states.push_back(std::move(play));
  t.animation = std::move(controller);
  return t;
}

Node& EffectTemplate::Instantiate(Node& parent, const std::string& name) const {
  return Instantiate(parent, name, size);
}

Node& EffectTemplate::Instantiate(Node& parent, const std::string& name, Vec2 fitted) const {
  // Each axis scales on its own, and a design size of zero counts as factor 1 to avoid dividing by
  // it. An effect of 200 by 100 fitted into 100 by 100 has factors 0.5 and 1, so a 40 by 40 part
  // becomes 20 by 40.
  const Vec2 k{size.x != 0 ? fitted.x / size.x : 1, size.y != 0 ? fitted.y / size.y : 1};
  Node& root = parent.createChild(name);
  root.rect().sizeDelta = fitted;
  for (const Part& part : parts) {
    Node& n = root.createChild(part.name);
    n.rect().sizeDelta = {part.size.x * k.x, part.size.y * k.y};
    n.rect().anchoredPosition = {part.offset.x * k.x, part.offset.y * k.y};
    if (part.shape == Shape::Text) {
      auto& text = n.setGraphic<Text>();
      text.text = part.text;
      text.color = part.color;
      // Letters cannot stretch per axis, so the smaller factor is used to keep the text within the
      // tighter one: with 0.5 and 1, size 30 becomes 15.
      text.style.size = part.fontSize * std::min(k.x, k.y);
      text.style.bold = true;
    } else {
      auto& image = n.setGraphic<Image>();
      image.shape = part.shape;
      image.color = part.color;
      // Radius and thickness are passed on as written, without the fitting factors.
      image.radius = part.radius;
      image.thickness = part.thickness;
      image.picture = part.picture;
      image.raycastTarget = false;  // effects never catch the pointer
    }
  }
  root.addBehaviour<Animator>(animation);
  // The effect's own sound plays as the copy appears, with a little pitch variation.
  if (!sound.empty())
    root.addBehaviour<PlaySfx>(AudioSource{parent.context().sounds().clip(sound)}, 0.95f, 1.1f, true);
  return root;
}

}  // namespace tb
