// Temporary in-memory stand-in; the SQLite store replaces it.
#include "engine/pref_store.h"

#include <map>

#include "engine/log.h"

namespace tb {

struct PrefStore::Impl {
  std::map<std::string, std::string, std::less<>> strings;
  std::map<std::string, int, std::less<>> ints;
};

PrefStore::PrefStore(const std::string& path, Log&) : impl_(std::make_unique<Impl>()), path_(path) {}
PrefStore::~PrefStore() = default;
int PrefStore::getInt(std::string_view key, int d) const {
  auto it = impl_->ints.find(key);
  return it == impl_->ints.end() ? d : it->second;
}
void PrefStore::setInt(std::string_view key, int v) { impl_->ints[std::string(key)] = v; }
std::string PrefStore::getString(std::string_view key, std::string_view d) const {
  auto it = impl_->strings.find(key);
  return it == impl_->strings.end() ? std::string(d) : it->second;
}
void PrefStore::setString(std::string_view key, std::string_view v) { impl_->strings[std::string(key)] = v; }
bool PrefStore::hasKey(std::string_view key) const {
  return impl_->ints.find(key) != impl_->ints.end() || impl_->strings.find(key) != impl_->strings.end();
}

}  // namespace tb
