// A copy of the real assets folder in which a test puts its own game presets and catalog, so a
// screen can be started with games that exist only in the test tree.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tb::test {

class TestAssets {
 public:
  // The shipped assets, with `catalog` as the games in paging order and `presets` (id → JSON
  // text) written as Games/<id>.json.
  explicit TestAssets(const std::vector<std::string>& catalog,
                      const std::map<std::string, std::string>& presets = {});
  // Writes Games/<id>.json.
  void AddPreset(const std::string& id, const std::string& json) const;
  std::string path() const { return dir_.path().string(); }

 private:
  TempDir dir_;
};

}  // namespace tb::test
