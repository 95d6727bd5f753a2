// What the command line brings in: --keys as key events, refused with a reason that is safe
// to print.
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
      {"<ESC><Up><Enter>", {27, up, 13}},  // names in any case
  };
  for (const auto& c : cases) {
    std::string error;
    const auto keys = ParseKeys(c.text, error);
    ASSERT_TRUE(keys.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*keys, c.keys) << c.text;
  }
}

TEST(ParseKeys, RefusesWhatIsNoKey) {
  for (const char* text : {"<ESCAPE>", "a<left>", "<esc", "<", "a\tb", "a\x1b[2J", "\xC3\xA9"}) {
    std::string error;
    EXPECT_FALSE(ParseKeys(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(Printable(error), error) << "the reason itself is safe to print";
  }
}

}  // namespace
