// Localisation: the language file format and its escapes, the device language from the locale,
// choosing and loading a language (stored choice, device, English fallback), language names that
// are never paths, Hindi on plain text elements, and the language selector on the real screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/interface_texts.h"
#include "screen_fixture.h"
#include "shell/lang_resolver.h"
#include "shell/lang_text.h"
#include "shell/language_file.h"
#include "shell/system_language.h"
#include "shell/unicode_to_kruti_dev.h"
#include "shell/visible_texts.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Only the first two fields of a line are kept, so title=Hello=World yields title and Hello, and
// World is dropped. Blank lines and lines without a separator produce no entry, while an empty key
// or an empty value still does. The carriage return before a line feed stays part of the value, as
// Play\r shows.
TEST(LanguageFile, SplitsLinesAtLineFeedsAndEntriesAtTheFirstTwoSeparators) {
  EXPECT_EQ(ParseLanguageFile("title=Hello=World\nplay=Play\r\n\nno separator\n=empty\nkey="),
            (Pairs{{"title", "Hello"}, {"play", "Play\r"}, {"", "empty"}, {"key", ""}}));
  EXPECT_EQ(ParseLanguageFile(" spaced = kept "), (Pairs{{" spaced ", " kept "}})) << "no trimming";
}

TEST(LanguageFile, UnescapesLikeRegularExpressionEscapes) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(one\ntwo)", "one\ntwo"},
      {R"(\t\r\f\v\a\e)", "\t\r\f\v\a\x1b"},
      {R"(\x41\u00e9)", "A\xc3\xa9"},
      {R"(\u0939\u093f)", "\xe0\xa4\xb9\xe0\xa4\xbf"},
      {R"(\101\60)", "A0"},
      {R"(\cA)", "\x01"},
      {R"(\=\\\q)", "=\\q"},
      {R"(cut \x4)", "cut \\x4"},
      {"end\\", "end\\"},
      {R"(\ud83d\ude00)", "\xf0\x9f\x98\x80"},
      {R"(\ud83d)", "\xef\xbf\xbd"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Unescape(in), std::string(out)) << in;
  // This case stands outside the table because its result holds a zero byte. A const char* would
  // end there, so the expected string is given its length of 2.
  EXPECT_EQ(Unescape(R"(\101\0)"), std::string("A\0", 2));
}

TEST(SystemLanguage, ComesFromTheLocaleInPosixOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  // LC_ALL wins over LC_MESSAGES, which wins over LANG. A variable that is set but empty counts as
  // unset, so an empty LC_ALL lets nl_NL through. The C locale, an unknown code and an empty
  // environment all give English.
  const Case cases[] = {
      {{}, "English"},
      {{{"LANG", "de_DE.UTF-8"}}, "German"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "French"},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "pt_BR.UTF-8"}}, "Brazilian"},
      {{{"LC_ALL", ""}, {"LANG", "nl_NL"}}, "Dutch"},
      {{{"LANG", "hi_IN"}}, "Hindi"},
      {{{"LANG", "ja_JP.UTF-8"}}, "Japanese"},
      {{{"LANG", "C"}}, "English"},
      {{{"LANG", "xx_YY"}}, "English"},
  };
  for (const auto& c : cases) {
    // Stands in for the system's getenv: null means unset, which is distinct from an empty string.
    // The returned pointer belongs to c.env, which outlives the call to SystemLanguage.
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SystemLanguage(getenv), c.language);
  }
}

// A language folder written by the test, on a context made for it.
class LangResolverTest : public ::testing::Test {
 public:
  // Binary mode writes the body byte for byte. The parser keeps carriage returns, so a platform
  // that translated line ends would change the values.
  void File(const std::string& language, const std::string& body) const {
    std::filesystem::create_directories(dir.path() / "Languages");
    std::ofstream(dir.path() / "Languages" / language, std::ios::binary) << body;
  }
  // Launching twice without FreshProfile opens the same store file, so the second launch sees what
  // the first one stored. The earlier context and world are destroyed here, so nodes and
  // references taken from them must not be used afterwards.
  LangResolver& Launch(const std::string& device = "English", const std::string& legacyFont = "") {
    auto options = test::testOptions();
    options.assetsDir = dir.path();
    options.systemLanguage = device;
    options.legacyDevanagariFont = legacyFont;
    // A relaunch keeps the store; a fresh profile starts empty.
    options.prefsPath = dir.file("prefs" + std::to_string(profile) + ".sqlite");
    // The world was built on the context, so it has to go before the context does.
    world.reset();
    ctx.reset();  // the last launch has closed its store, or this one would find it in use
    ctx = std::make_unique<Context>(options);
    world = std::make_unique<World>(*ctx);
    return LangResolver::Instance(*ctx);
  }
  // The default text is set before LangText is added, because the behaviour resolves the
  // identifier without waiting for a frame. Tests can therefore read the translation straight from
  // the returned node, and an unknown identifier leaves the default in place.
  Node& Marked(const std::string& identifier, const std::string& shown = "default") const {
    Node& n = world->root().createChild(identifier);
    n.setGraphic<Text>().text = shown;
    n.addBehaviour<LangText>(identifier);
    return n;
  }
  std::string Stored() const { return ctx->prefs().getString(LangResolver::PrefKey, "(none)"); }

  // The new number makes the next Launch open a store file that does not exist yet, prefs1.sqlite
  // after prefs0.sqlite. Until that Launch, ctx and world are null, so Stored and Marked must not
  // be called.
  void FreshProfile() {
    world.reset();
    ctx.reset();
    ++profile;
  }

  // Members are destroyed in reverse order: the world, then the context with its open store, and
  // last the folder that holds the store file.
  test::TempDir dir;
  int profile = 0;
  std::unique_ptr<Context> ctx;
  std::unique_ptr<World> world;
};

TEST_F(LangResolverTest, TheDeviceLanguageIsLoadedAndStoredOnFirstLaunch) {
  File("English", "play=Play\n");
  File("German", "play=Spielen\n");
  auto& lang = Launch("German");
  EXPECT_EQ(lang.Language(), "German");
  EXPECT_EQ(Marked("play").text()->text, "Spielen");
  EXPECT_EQ(Stored(), "German");
  EXPECT_TRUE(ctx->log().contains("Language: German"));
}

TEST_F(LangResolverTest, ALanguageWithoutAFileShowsEnglishAndKeepsTheStoredName) {
  File("English", "play=Play\n");
  struct Case {
    const char* what;
    std::function<void(LangResolverTest&)> arrange;
    const char* stored;
  };
  // Only English has a file here. The Klingon case launches twice, since the first launch creates
  // the store that the name is written to and the second reads it back. Seen from the Languages
  // folder, ../Languages/English leads to a real file, so opening names as paths would load it
  // under that odd name instead of reporting English.
  const Case cases[] = {
      {"device", [](LangResolverTest& t) { t.Launch("Japanese"); }, "Japanese"},
      {"stored",
       [](LangResolverTest& t) {
         t.Launch("English");
         t.ctx->prefs().setString(LangResolver::PrefKey, "Klingon");
         t.Launch("English");
       },
       "Klingon"},
      // Names from the store or the command line are looked up by name, never opened as paths.
      {"a path", [](LangResolverTest& t) { t.Launch("../Languages/English"); }, "../Languages/English"},
      {"a nested name", [](LangResolverTest& t) { t.Launch("Sub/English"); }, "Sub/English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProfile();
    c.arrange(*this);
    EXPECT_EQ(LangResolver::Instance(*ctx).Language(), "English");
    EXPECT_EQ(Marked("play").text()->text, "Play");
    EXPECT_EQ(Stored(), c.stored) << "the same fallback happens at every launch";
  }
}

TEST_F(LangResolverTest, AStoredLanguageOfTheWrongTypeFallsBackToTheDeviceWithALogLine) {
  File("English", "play=Play\n");
  File("Dutch", "play=Spelen\n");
  Launch("English");
  // Replaces the text stored by the first launch with a number. The next launch uses Dutch as the
  // device language, so falling back to the device can be told apart from falling back to English.
  ctx->prefs().setInt(LangResolver::PrefKey, 7);
  auto& lang = Launch("Dutch");
  EXPECT_EQ(lang.Language(), "Dutch");
  EXPECT_TRUE(ctx->log().contains("the stored language is not a text"));
}

TEST_F(LangResolverTest, SwitchingKeepsTextsTheNewFileLacks) {
  File("English", "play=Play\nextra=Extra\n");
  File("French", "play=Jouer\n");
  auto& lang = Launch("English");
  Node& extra = Marked("extra");
  Node& play = Marked("play");
  // ReadProperties changes the loaded language and the stored choice, and ResolveTexts then goes
  // over the nodes that already exist. French has no entry for extra, so that node keeps the
  // English text it was given when it was marked.
  lang.ReadProperties("French");
  lang.ResolveTexts(*world);
  EXPECT_EQ(play.text()->text, "Jouer");
  EXPECT_EQ(extra.text()->text, "Extra");
  EXPECT_EQ(Stored(), "French");
  EXPECT_EQ(Marked("missing", "as built").text()->text, "as built")
      << "an unknown identifier leaves the text";
}

// Hindi text on a plain element is converted only for a configured legacy font; without one it
// stays Unicode, which the Devanagari font draws, so no player sees Latin letters for Hindi.
TEST_F(LangResolverTest, HindiIsConvertedOnlyWhenALegacyFontIsConfigured) {
  const std::string hindi = "\xe0\xa4\x96\xe0\xa5\x87\xe0\xa4\xb2\xe0\xa5\x87\xe0\xa4\x82";  // खेलें
  File("English", "play=Play\n");
  File("Hindi", "play=" + hindi + "\n");
  std::ofstream(dir.path() / "legacy.ttf") << "font";
  struct Case {
    std::string font;
    bool converted;
  };
  // A configured path counts only if the file exists, so the missing font behaves like no font at
  // all. The file's content plays no part in this test, which is why legacy.ttf can hold a plain
  // word.
  for (const Case& c :
       {Case{"", false}, Case{dir.file("no-such-font.ttf"), false}, Case{dir.file("legacy.ttf"), true}}) {
    SCOPED_TRACE(c.font);
    FreshProfile();
    Launch("Hindi", c.font);
    Node& play = Marked("play");
    // The expected text comes from the same converter, so this checks when conversion happens and
    // not how. The legacyFont flag must agree with it, because converted text is readable only in
    // the legacy font.
    EXPECT_EQ(play.text()->text, c.converted ? UnicodeToKrutiDev(hindi) : hindi);
    EXPECT_EQ(play.text()->style.legacyFont, c.converted);
  }
}

TEST_F(LangResolverTest, ConvertedHindiKeepsItsLineBreaks) {
  const std::string hindi = "\xe0\xa4\x96\xe0\xa5\x87\xe0\xa4\xb2";  // खेल
  // The doubled backslash writes the two characters \n into the file, which Unescape later turns
  // into a line break. A real line feed there would end the entry after Play.
  File("English", "card=Play\\nnow\n");
  File("Hindi", "card=" + hindi + "\\n" + hindi + "\n");
  std::ofstream(dir.path() / "legacy.ttf") << "font";
  Launch("Hindi", dir.file("legacy.ttf"));
  // Each line is expected to be converted on its own, with the line feed between them passed
  // through unchanged.
  EXPECT_EQ(Marked("card").text()->text, UnicodeToKrutiDev(hindi) + "\n" + UnicodeToKrutiDev(hindi));
}

TEST_F(LangResolverTest, GamesFindTheirMessagesInTheLoadedLanguage) {
  File("English", "no_path=No path!\n");
  File("German", "no_path=Kein Weg!\n");
  Launch("German");
  EXPECT_EQ(InterfaceTexts::Of(*ctx).Text("no_path", "fallback"), "Kein Weg!");
  EXPECT_EQ(InterfaceTexts::Of(*ctx).Text("unknown", "fallback"), "fallback");
}

class LanguageSelectorTest : public test::ScreenFixture {};

TEST_F(LanguageSelectorTest, OffersEveryLanguageAndStopsTimeWhileOpen) {
  Build();
  ASSERT_TRUE(Press("language"));
  EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "as behind every panel over the game";
  for (const char* name :
       {"English", "German", "French", "Brazilian", "Dutch", "Spanish", "Italian", "Hindi"}) {
    // Each choice is a control named language- followed by the language's name, the same name that
    // LangResolver reports and stores.
    EXPECT_TRUE(Visible(std::string("language-") + name)) << name;
  }
  // Press clicks and then runs one frame, which works even with time stopped. Choosing a language
  // also closes the selector, so the time scale returns to 1 without a separate close.
  ASSERT_TRUE(Press("language-German"));
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Visible("LanguageSelector"));
  EXPECT_EQ(LangResolver::Instance(*ctx).Language(), "German");
  EXPECT_EQ(ctx->prefs().getString(LangResolver::PrefKey), "German");
}

TEST_F(LanguageSelectorTest, EveryVisibleFixedTextComesFromTheLanguageFile) {
  Build();
  const auto texts = VisibleTexts(*world);
  for (const char* key : {"dad11_name", "score", "best", "new_game"}) {
    EXPECT_TRUE(texts.contains(key)) << key;
  }
  EXPECT_EQ(texts["new_game"], "New game");
  EXPECT_EQ(TextOf("Title"), "Dad 11");
}

// Every language file offers every identifier English has, so no text falls back by accident.
TEST(LanguageFiles, EveryLanguageHasEveryIdentifierOfEnglish) {
  Context ctx(test::testOptions());
  // Collecting the identifiers in a set leaves out their order, repeats and translations, so two
  // files compare equal when they name the same texts.
  const auto keys = [&](const std::string& language) {
    std::set<std::string> out;
    for (const auto& [k, v] : ParseLanguageFile(*ctx.resources().text("Languages/" + language)))
      out.insert(k);
    return out;
  };
  const auto english = keys("English");
  // Guards the comparison below: if parsing gave nothing for any language, all the sets would be
  // equal and the test would prove nothing.
  EXPECT_GT(english.size(), 20u);
  for (const auto& language : LangResolver::Languages(ctx.resources())) {
    // Equality works both ways, so an identifier that exists in a translation but not in English
    // fails as well.
    EXPECT_EQ(keys(language), english) << language;
  }
  for (const auto& key : english) {
    EXPECT_TRUE(
        std::all_of(key.begin(), key.end(),
                    [](char c) { return (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9'); }))
        << key << " is not lower_snake_case";
  }
}

}  // namespace
}  // namespace tb
