#include "platform/sdl/texture_cache.h"

#include <iterator>

namespace tb {

const TextureCache::Entry& TextureCache::get(const std::string& key, const std::function<Entry()>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(key, Slot{make(), 0}).first;
  it->second.lastUsed = frame_;
  return it->second.entry;
}

void TextureCache::endFrame() {
  ++frame_;
  // Sweeping is cheap but not free: once a second at 60 frames per second is plenty.
  if (frame_ % 60 != 0) return;
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames_; });
}

}  // namespace tb
