// The language selector: a veil and a card with one button per language file, each labelled
// with the language's own name for itself (so a player can find their language whatever the
// screen shows), and a close control.
#include <algorithm>

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "shell/lang_resolver.h"
#include "shell/language_file.h"
#include "shell/screen_views.h"
#include "shell/ui_factory.h"
#include "shell/ui_resolver.h"

namespace tb {
namespace {

// The offered languages in the order players expect: English first, then as listed.
const std::vector<std::string>& offeredOrder() {
  static const std::vector<std::string> kOrder = {"English", "German",  "French",  "Brazilian",
                                                  "Dutch",   "Spanish", "Italian", "Hindi"};
  return kOrder;
}

// The language's name for itself, from its own file; the file name when it has none.
std::string ownName(Context& context, const std::string& language) {
  const auto text = context.resources().text(std::string(LangResolver::ResourcePrefix) + language);
  if (!text) return language;
  for (const auto& [identifier, value] : ParseLanguageFile(*text)) {
    if (identifier == "language_name") return Unescape(value);
  }
  return language;
}

// Marks the row of the language in use, with a check and the row's bold weight, each time the
// selector opens.
class LanguageInUseMark final : public Behaviour {
 public:
  LanguageInUseMark(std::string language, Node& label, Node& check)
      : language_(std::move(language)), label_(label), check_(check) {}

 protected:
  void onEnable() override {
    const bool inUse = LangResolver::Instance(context()).Language() == language_;
    if (Text* text = label_.text()) text->style.bold = inUse;
    check_.setActive(inUse);
  }

 private:
  std::string language_;
  Node& label_;
  Node& check_;
};

}  // namespace

void BuildLanguageSelector(Node& root, Button& languageButton) {
  Context& context = root.context();
  std::vector<std::string> languages;
  const auto files = LangResolver::Languages(context.resources());
  for (const auto& name : offeredOrder()) {
    if (std::find(files.begin(), files.end(), name) != files.end()) languages.push_back(name);
  }
  for (const auto& name : files) {
    if (std::find(languages.begin(), languages.end(), name) == languages.end()) languages.push_back(name);
  }

  Node& content = MakeVeil(root, "LanguageSelector");
  const float rowH = 76, gap = 12;
  const Vec2 card{520, 140 + static_cast<float>(languages.size()) * (rowH + gap)};
  Node& panel = MakePanel(content, "Card", {360, 640}, card, SetThemeColor::ColorType::Field, 0, 0.06f);
  Localize(MakeText(panel, "Heading", {"Language", kCardTitleSize, true}, {card.x / 2, card.y - 62},
                    {card.x - 2 * 112, 64}),
           "language_title");
  Node& close = MakeIconControl(panel, "close", "Icons/close", {card.x - 56, card.y - 56}, 72);
  close.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Background;
  auto& closeButton = close.addBehaviour<Button>();

  auto& resolver = root.createChild("LanguageMenu").addBehaviour<UIResolver>(&content);
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const std::string& language = languages[i];
    const float y = card.y - 150 - static_cast<float>(i) * (rowH + gap);
    const Vec2 row{card.x - 80, rowH};
    Button& choice =
        MakeButton(panel, "language-" + language, ownName(context, language), {card.x / 2, y}, row, 30);
    // The name stays centred on the row, clear of the check at its right end.
    Node& label = *choice.node().find("Label");
    label.rect().sizeDelta = {row.x - 2 * 48, row.y};
    Node& check = MakeIcon(choice.node(), "Check", "Icons/check", {row.x - 28, row.y / 2}, {30, 30},
                           SetThemeColor::ColorType::Label);
    choice.node().addBehaviour<LanguageInUseMark>(language, label, check);
    choice.onClick.connect([&resolver, language] { resolver.SelectLanguage(language); }).release();
  }
  languageButton.onClick.connect([&resolver] { resolver.LanguageButton(); }).release();
  closeButton.onClick.connect([&resolver] { resolver.CloseSelector(); }).release();
  content.setActive(false);
}

}  // namespace tb
