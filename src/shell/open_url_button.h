// Opens a configured link in the desktop's browser when its button is clicked. Only web links
// (http and https) are opened: the link comes from a setting, and a setting naming a local file
// or another scheme must not make a click open it.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace tb {

class OpenUrlButton final : public Behaviour {
 public:
  explicit OpenUrlButton(std::string url) : url(std::move(url)) {}

  std::string url;

  static bool IsWebLink(const std::string& url);

 protected:
  void start() override;
};

}  // namespace tb
