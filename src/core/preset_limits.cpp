/*
 * Compares a board's cell count and its raw drag offset with fixed bounds, and builds a message
 * only once a bound is broken.
 */
#include "core/preset_limits.h"

#include <cmath>
#include <sstream>

namespace tb {

std::string FewCellsProblem(const BoardSettings& settings, int fewest, const std::string& why) {
  const int cells = settings.bricksCount.x * settings.bricksCount.y;
  // The bound itself passes: with `fewest` 2, a 1 x 2 board is fine and a 1 x 1 board is reported
  // as having "1 cell".
  if (cells >= fewest) return {};
  return "a board of " + std::to_string(settings.bricksCount.x) + " x " +
         std::to_string(settings.bricksCount.y) + " has " + std::to_string(cells) +
         (cells == 1 ? " cell" : " cells") + ", fewer than the " + std::to_string(fewest) + " it needs for " +
         why;
}

std::string DragOffsetProblem(const BoardSettings& settings) {
  const auto it = settings.raw.find("verticalOffset");
  if (it == settings.raw.end() || !it->is_number()) return {};
  const double offset = it->get<double>();
  // Both signs share one bound, so -1280 and 1280 pass while 1281 is reported.
  if (std::isfinite(offset) && std::abs(offset) <= kMostDragOffset) return {};
  std::ostringstream text;
  text << "verticalOffset " << offset << " would draw a held piece off the screen (at most "
       << kMostDragOffset << " either way)";
  return text.str();
}

}  // namespace tb
