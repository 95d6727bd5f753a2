// JSON made visible: the characters that act on a terminal or reorder it become \u escapes a
// JSON reader takes back as the same characters; everything else stays byte for byte.
#include "text/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonVisible, EscapesC1ControlsDelAndFormatCharactersOnly) {
  const struct {
    std::string json, shown;
  } cases[] = {
      {R"({"name": "M\u00fcnchen", "n": 1})", R"({"name": "M\u00fcnchen", "n": 1})"},
      {"{\"a\": \"M\xC3\xBCnchen \xE2\x94\x80\"}", "{\"a\": \"M\xC3\xBCnchen \xE2\x94\x80\"}"},
      {"\"\xC2\x9B"
       "31m\xC2\x80\xC2\x9F\"",
       R"("\u009b31m\u0080\u009f")"},
      {"\"del\x7f\"", R"("del\u007f")"},
      {"\"\xE2\x80\xAEtxt\xE2\x81\xA6\xEF\xBB\xBF\xE2\x80\xA8\"",
       R"("\u202etxt\u2066\ufeff\u2028")"},
      {"\"\xC2\xA0\xC2\xA9\"", "\"\xC2\xA0\xC2\xA9\""},     // no-break space and (c) are text
      {"\"tag\xF3\xA0\x80\x81\"", R"("tag\udb40\udc01")"},  // U+E0001: a surrogate pair
      {"\"\xFF\xC2\"", "\"\xFF\xC2\""},                     // not UTF-8: not ours to mend
  };
  for (const auto& c : cases) EXPECT_EQ(JsonVisible(c.json), c.shown) << c.json;
  // The same rule as in messages: a name in text or CSV shows the same characters escaped.
  EXPECT_EQ(VisibleText("A\xC2\x9B\xE2\x80\xAE\x1b\n"), "A\\xc2\\x9b\\u{202e}\\x1b\\x0a");
}

}  // namespace
