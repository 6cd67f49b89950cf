// The application context: owns every process-wide object of a run — log, preference store,
// clock, random source, resources, audio, keyboard — and a registry for the higher layers'
// single instances (the progress record, the theme controller, …), created on first use and
// destroyed with the context. A test makes its own context, so nothing outlives it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sound_bank.h"

namespace tb {

struct ContextOptions {
  std::string prefsPath = ":memory:";
  std::uint64_t seed = 1;
  std::filesystem::path assetsDir = "assets";
  std::string systemLanguage = "English";
  // The file of a legacy-encoded Devanagari font; empty when none is configured.
  std::string legacyDevanagariFont;
  Log::Sink logSink;  // empty: standard error
};

// What the app can ask of the platform beyond drawing and sound.
struct AppServices {
  std::function<void()> quit = [] {};
  std::function<void(const std::string&)> openUrl = [](const std::string&) {};
  std::string systemLanguage = "English";
  std::string legacyDevanagariFont;
};

class Context {
 public:
  explicit Context(ContextOptions options = {});
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Log& log() { return log_; }
  PrefStore& prefs() { return *prefs_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Audio& audio() { return audio_; }
  SoundBank& sounds() { return sounds_; }
  Input& input() { return input_; }
  AppServices& app() { return app_; }

  // The single instance of T for this context, made with T(Context&) on first use.
  template <class T>
  T& service() {
    if (T* existing = findService<T>()) return *existing;
    auto holder = std::make_unique<Holder<T>>(*this);
    T& ref = holder->value;
    services_.emplace_back(std::type_index(typeid(T)), std::move(holder));
    return ref;
  }
  template <class T>
  T* findService() {
    for (auto& [type, holder] : services_) {
      if (type == std::type_index(typeid(T))) return &static_cast<Holder<T>*>(holder.get())->value;
    }
    return nullptr;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    explicit Holder(Context& c) : value(c) {}
    T value;
  };

  Log log_;
  std::unique_ptr<PrefStore> prefs_;
  Clock clock_;
  Random random_;
  Resources resources_;
  Audio audio_;
  SoundBank sounds_;
  Input input_;
  AppServices app_;
  std::vector<std::pair<std::type_index, std::unique_ptr<HolderBase>>> services_;
};

}  // namespace tb
