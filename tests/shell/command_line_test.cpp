// What the command line brings in: --keys as key events, and any text of it made safe to
// print on a terminal.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "console/terminal.h"
#include "shell/command_print.h"

namespace {

TEST(ParseKeys, LettersAndNamedKeys) {
  const int up = kExtendedKey + 72, down = kExtendedKey + 80;
  const struct {
    const char* text;
    std::vector<int> keys;
  } cases[] = {
      {"", {}},
      {"c<esc><up>a", {'c', 27, up, 'a'}},
      {"<down><enter>?Z 1", {down, 13, '?', 'Z', ' ', '1'}},
      {"<esc><esc>", {27, 27}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto keys = ParseKeys(c.text, error);
    ASSERT_TRUE(keys.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*keys, c.keys) << c.text;
  }
}

TEST(ParseKeys, RefusesWhatIsNoKey) {
  for (const char* text : {"<ESC>", "a<left>", "<esc", "<", "a\tb", "a\x1b[2J", "\xC3\xA9"}) {
    std::string error;
    EXPECT_FALSE(ParseKeys(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(Printable(error), error) << "the reason itself is safe to print";
  }
}

TEST(Printable, ControlsAndBrokenUtf8AreEscaped) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain text\nnext line", "plain text\nnext line"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {std::string("nul\0bel\a", 8), "nul\\x00bel\\x07"},
      {"del\x7f", "del\\x7f"},
      {"M\xC3\xBCnchen \xE2\x94\x80", "M\xC3\xBCnchen \xE2\x94\x80"},  // ü and ─ stay
      {"\xC2\x9B"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI in UTF-8
      {"\x9B"
       "31m",
       "\\x9b31m"},  // a lone 8-bit CSI
      {"cut \xE2\x94", "cut \\xe2\\x94"},
      {"\xC0\xAF", "\\xc0\\xaf"},           // overlong "/"
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
