// Texts of the interface language for the layers below the shell: whatever the installed lookup
// answers, else the caller's fallback, before any lookup is installed too.
#include "engine/interface_texts.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "support/test_context.h"

namespace tb {
namespace {

TEST(InterfaceTextsTest, AnswersFromTheInstalledLookupElseTheFallback) {
  Context ctx{test::testOptions()};
  InterfaceTexts& texts = InterfaceTexts::Of(ctx);
  EXPECT_EQ(texts.Text("greeting", "Hello"), "Hello") << "nothing installed yet";
  texts.SetLookup([](const std::string& id) -> std::optional<std::string> {
    if (id == "greeting") return "Hallo";
    return std::nullopt;
  });
  EXPECT_EQ(&InterfaceTexts::Of(ctx), &texts) << "one per context";
  EXPECT_EQ(texts.Text("greeting", "Hello"), "Hallo");
  EXPECT_EQ(texts.Text("farewell", "Bye"), "Bye") << "an identifier the language lacks";
}

}  // namespace
}  // namespace tb
