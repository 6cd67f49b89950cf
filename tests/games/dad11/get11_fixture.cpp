/*
 * Registers the game in the test context's registry on construction, then starts boards whose
 * "merging" sound plays the clip "merge".
 */
#include "get11_fixture.h"

namespace tb {
void RegisterGame_dad11(GameRegistry& registry);
}

namespace tb::test {

Get11Fixture::Get11Fixture(std::uint64_t seed) : GameFixture(kId, seed) {
  RegisterGame_dad11(GameRegistry::Of(ctx));
}

GameController_Get11& Get11Fixture::Start(Vec2i bricksCount) {
  BoardSettings settings = Settings(bricksCount);
  settings.sounds["merging"] = "merge";
  return StartWith(settings);
}

}  // namespace tb::test
