// A value as the preference store holds it: any of SQLite's types, so a value another tool wrote
// can be kept, copied and journaled exactly as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace tb {

struct PrefBlob {
  std::string bytes;
  bool operator==(const PrefBlob&) const = default;
};
using PrefValue = std::variant<std::int64_t, double, std::string, PrefBlob>;

// Writes by key, as the store keeps them until they reach its file.
using PrefWrites = std::map<std::string, PrefValue, std::less<>>;

}  // namespace tb
