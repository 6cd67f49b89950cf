// What the fixed texts on screen say: the identifier of every visible LangText and the text its
// element shows, for the headless runner's dump and for tests.
#pragma once

#include <nlohmann/json.hpp>

namespace tb {

class World;

nlohmann::ordered_json VisibleTexts(World& world);

}  // namespace tb
