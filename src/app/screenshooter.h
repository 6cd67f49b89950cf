// Saves the current frame as a PNG with the software renderer, with no window and no display.
#pragma once

#include <memory>
#include <string>

namespace tb {

class Application;
class SdlOffscreen;

class Screenshooter {
 public:
  explicit Screenshooter(Application& app);
  ~Screenshooter();
  // False with a message in `error` when fonts are missing or the file cannot be written.
  bool save(const std::string& path, std::string& error);

 private:
  Application& app_;
  std::unique_ptr<SdlOffscreen> offscreen_;
};

}  // namespace tb
