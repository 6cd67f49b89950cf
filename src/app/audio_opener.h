// Opens the sound device on a thread of its own. Finding a device can take a tenth of a second
// (sound servers that are not there are waited for), and the first frame must not wait for it: the
// game plays silently until the device is ready, then the mixer takes over.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace tb {

class AudioBackend;
class Context;

class AudioOpener {
 public:
  // Starts opening at once; `open` runs on the thread and logs into the log it is given, whose
  // lines reach the context's log with the device.
  using OpenFn = std::function<std::unique_ptr<AudioBackend>(Log&)>;
  explicit AudioOpener(OpenFn open);
  ~AudioOpener();  // waits for the thread
  AudioOpener(const AudioOpener&) = delete;
  AudioOpener& operator=(const AudioOpener&) = delete;

  // Once the device is open (or known to be missing), hands it to the context's audio and writes
  // the lines logged meanwhile; true from then on.
  bool installWhenReady(Context& context);

 private:
  struct Result {
    std::unique_ptr<AudioBackend> backend;
    std::vector<std::pair<LogLevel, std::string>> lines;
  };
  std::future<Result> opening_;
  bool installed_ = false;
};

}  // namespace tb
