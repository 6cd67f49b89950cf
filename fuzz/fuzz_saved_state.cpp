// Reading every saved-state record type and the progress record from whatever the store holds.
// The first byte picks the record, the rest is the stored text. Whatever the text, reading never
// crashes, a record that was read writes a text that reads back the same, and an unusable text
// (one nested deeper than any record among them) is kept aside exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "engine/json_record.h"
#include "persistence/game_state.h"
#include "persistence/game_state_1010.h"
#include "persistence/game_state_2048_bricks.h"
#include "persistence/game_state_merged.h"
#include "persistence/game_state_rings.h"
#include "persistence/user_progress.h"

namespace {

tb::ContextOptions options() {
  tb::ContextOptions o;
  o.prefsPath = ":memory:";
  o.assetsDir = TB_ASSETS_DIR;
  o.logSink = [](tb::LogLevel, std::string_view) {};
  return o;
}

template <class T>
void readState(tb::Context& ctx, const std::string& text) {
  ctx.prefs().setString("game", text);
  auto state = tb::UserProgress::Current(ctx).GetGameState<T>("game");
  if (!state) std::abort();  // a stored key always gives a state
  const std::string written = tb::toJsonText(*state);
  T again;
  if (!tb::readJsonText(again, written) || tb::toJsonText(again) != written) std::abort();
  if (!tb::WrongMembers<T>(tb::parseJsonText(written)).empty()) std::abort();
  if (ctx.prefs().hasKey("game.unreadable") && ctx.prefs().getString("game.unreadable") != text) std::abort();
  // A text nested deeper than any record is never taken as one.
  if (tb::JsonNestingDepth(text) > tb::kMaxJsonDepth && !ctx.prefs().hasKey("game.unreadable")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  tb::Context ctx(options());
  switch (data[0] % 6) {
    case 0:
      readState<tb::GameState>(ctx, text);
      break;
    case 1:
      readState<tb::GameState1010>(ctx, text);
      break;
    case 2:
      readState<tb::GameState2048Bricks>(ctx, text);
      break;
    case 3:
      readState<tb::GameStateMerged>(ctx, text);
      break;
    case 4:
      readState<tb::GameStateRings>(ctx, text);
      break;
    default: {
      ctx.prefs().setString(std::string(tb::UserProgress::StoreKey), text);
      auto& progress = tb::UserProgress::Current(ctx);
      if (progress.Coins() < 0) std::abort();
      progress.Save();
      break;
    }
  }
  return 0;
}
