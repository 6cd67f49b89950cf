/*
 * Builds themes and sprite collections from JSON resources, checking each value before it is
 * stored. The helpers for colours, tables and labels throw AssetError at the first fault;
 * readThemePreset catches it, logs it with the theme's id and returns nullptr. A label that names
 * a collection leads into readSpritesCollection, which logs its own faults and returns nullptr
 * instead of throwing. The caller therefore gets a complete object or none.
 */
#include "themes/theme_asset_reader.h"

#include <stdexcept>

#include "engine/color_text.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tb::theme_assets {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside this file only, to leave a half-read asset at its first fault.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a required colour. A missing key, a value of another type and a string that does not parse
// each get their own message, so the log line tells the author which of them to mend.
Color readColor(const Json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end()) throw AssetError(std::string("\"") + key + "\" is missing");
  // The type is checked before get_ref, which would otherwise throw the JSON library's own
  // exception, and the handler for AssetError would not catch that.
  if (!it->is_string()) throw AssetError(std::string("\"") + key + "\" is not a colour string");
  const auto color = ParseColor(it->get_ref<const std::string&>());
  if (!color) throw AssetError(std::string("\"") + key + R"(" is not a "#rrggbb" or "#rrggbbaa" colour)");
  return *color;
}

// An empty table cannot be indexed by the views, so it is an error too.
std::vector<Color> readColorTable(const Json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end()) throw AssetError(std::string("\"") + key + "\" is missing");
  if (!it->is_array() || it->empty())
    throw AssetError(std::string("\"") + key + "\" is not a non-empty array");
  std::vector<Color> table;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    // An entry that is not a string becomes nullopt and so shares the error below with a string
    // that does not parse.
    const auto color = entry.is_string() ? ParseColor(entry.get_ref<const std::string&>()) : std::nullopt;
    // The position counts from 0: a bad second entry of labelColors is reported as
    // "labelColors"[1].
    if (!color) throw AssetError(std::string("\"") + key + "\"[" + std::to_string(i) + "] is not a colour");
    table.push_back(*color);
  }
  return table;
}

// A document without "label" gets a default Label. Inside the object both members are optional as
// well, but the combination is checked at the end.
Label readLabel(const Resources& resources, Log& log, const Json& doc) {
  Label label;
  const auto it = doc.find("label");
  if (it == doc.end()) return label;
  if (!it->is_object()) throw AssetError("\"label\" is not an object");
  if (const auto type = it->find("labelType"); type != it->end()) {
    // The type may be written as a name or as its number, as in a price.
    if (*type == "Text" || *type == 0) {
      label.labelType = LabelType::Text;
    } else if (*type == "Sprite" || *type == 1) {
      label.labelType = LabelType::Sprite;
    } else {
      throw AssetError(R"("label.labelType" is neither "Text" nor "Sprite")");
    }
  }
  if (const auto collection = it->find("collection"); collection != it->end()) {
    if (!collection->is_string()) throw AssetError("\"label.collection\" is not a name");
    // Read for a text label too, so a collection that cannot be read rejects the theme even when
    // its numbers are drawn as text.
    label.collection = readSpritesCollection(resources, log, collection->get<std::string>());
    // The collection's own fault is already logged by then; this message adds which theme it
    // brings down.
    if (!label.collection) throw AssetError("its label pictures could not be read");
  }
  // Tested after both members are read, so their order in the document does not matter.
  if (label.labelType == LabelType::Sprite && !label.collection) {
    throw AssetError(R"(a "Sprite" label needs a "collection")");
  }
  return label;
}

}  // namespace

std::shared_ptr<ThemePreset> readThemePreset(const Resources& resources, Log& log, const std::string& id) {
  const std::string resource = std::string(kPresetPrefix) + id;
  // An empty id would leave just the prefix as the resource name, so it is refused along with an
  // unknown one.
  if (id.empty() || !resources.has(resource)) {
    log.error("Themes: no theme \"" + id + "\" (" + resource + ")");
    return nullptr;
  }
  const auto doc = resources.json(resource);  // malformed JSON is logged by Resources
  if (!doc) return nullptr;
  try {
    if (!doc->is_object()) throw AssetError("it is not a JSON object");
    // The theme stays local until everything has been read, so a throw on the way releases it and
    // nobody sees a partly filled one.
    auto theme = std::make_shared<ThemePreset>();
    const auto price = doc->find("price");
    if (price == doc->end()) throw AssetError("\"price\" is missing");
    // priceFromJson accepts negative integers: a value of -5 parses, and it is the test below that
    // turns it down.
    const auto parsed = priceFromJson(*price);
    // A theme is free only at a price of 0; a negative one would be a theme given away by a slip.
    if (!parsed || parsed->value < 0) {
      throw AssetError(R"("price" is not {"type": "Coins"|"Ads", "value": a non-negative integer})");
    }
    theme->price = *parsed;
    theme->label = readLabel(resources, log, *doc);
    theme->labelColors = readColorTable(*doc, "labelColors");
    theme->spriteColors = readColorTable(*doc, "spriteColors");
    theme->buttonColors = readColorTable(*doc, "buttonColors");
    theme->emptyColor = readColor(*doc, "emptyColor");
    theme->fieldColor = readColor(*doc, "fieldColor");
    theme->text = readColor(*doc, "text");
    theme->backgroundColor = readColor(*doc, "backgroundColor");
    // Without the key the list stays empty. The names are taken as written, with no check here
    // that such a mark exists.
    if (const auto marks = doc->find("ringMarks"); marks != doc->end()) {
      if (!marks->is_array()) throw AssetError("\"ringMarks\" is not an array of mark names");
      for (const Json& mark : *marks) {
        if (!mark.is_string()) throw AssetError("\"ringMarks\" has an entry that is not a mark name");
        theme->ringMarks.push_back(mark.get<std::string>());
      }
    }
    // An empty string passes as well and is stored like any other name.
    if (const auto sprite = doc->find("backgroundSprite"); sprite != doc->end()) {
      if (!sprite->is_string()) throw AssetError("\"backgroundSprite\" is not a picture name");
      theme->backgroundSprite = sprite->get<std::string>();
    }
    // The name comes from the id asked for; a "name" member in the document would have no effect.
    theme->name = id;
    return theme;
  } catch (const AssetError& e) {
    // Just AssetError ends here; an exception of another type passes on to the caller.
    log.error("Themes: theme \"" + id + "\" is not usable: " + e.what());
    return nullptr;
  }
}

// Serves label reading and outside callers alike, so it reports through the log and a null result
// rather than AssetError, which is private to this source.
std::shared_ptr<SpritesCollection> readSpritesCollection(const Resources& resources, Log& log,
                                                         const std::string& name) {
  const std::string resource = std::string(kSpritesPrefix) + name;
  if (name.empty() || !resources.has(resource)) {
    log.error("Themes: no sprite collection \"" + name + "\" (" + resource + ")");
    return nullptr;
  }
  const auto doc = resources.json(resource);
  if (!doc) return nullptr;
  const auto sprites = doc->find("sprites");  // end() for a document that is not an object
  // An empty array is refused, so a collection that is returned holds at least one picture name.
  if (sprites == doc->end() || !sprites->is_array() || sprites->empty()) {
    log.error("Themes: sprite collection \"" + name + R"(" needs a non-empty "sprites" array)");
    return nullptr;
  }
  auto collection = std::make_shared<SpritesCollection>();
  for (const Json& sprite : *sprites) {
    // One bad entry rejects the whole collection; skipping it would move the later pictures to
    // other positions.
    if (!sprite.is_string()) {
      log.error("Themes: sprite collection \"" + name + "\" has an entry that is not a picture name");
      return nullptr;
    }
    collection->sprites.push_back(sprite.get<std::string>());
  }
  return collection;
}

}  // namespace tb::theme_assets
