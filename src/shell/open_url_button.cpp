/*
 * Connects the Button on the same node to opening the link; the url is checked at each click, so a
 * later change to it is judged too.
 */
#include "shell/open_url_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"

namespace tb {

bool OpenUrlButton::IsWebLink(const std::string& url) {
  const auto printable = [&] {
    for (const unsigned char c : url) {
      if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
  };
  return (url.starts_with("https://") || url.starts_with("http://")) && url.size() > 8 && printable();
}

void OpenUrlButton::start() {
  auto* button = node().getBehaviour<Button>();
  if (!button) return;
  track(button->onClick.connect([this] {
    if (IsWebLink(url)) {
      context().app().openUrl(url);
    } else {
      context().log().warning("OpenUrlButton: \"" + url + "\" is not a web link; not opened");
    }
  }));
}

}  // namespace tb
