// Outside text in messages: nothing of it may act on the terminal or reorder what it shows.
#include "system/terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, ControlsInvisiblesAndBrokenUtf8AreEscaped) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain text\nnext line", "plain text\nnext line"},
      {"M\xC3\xBCnchen \xE2\x94\x80 \xD8\xA7", "M\xC3\xBCnchen \xE2\x94\x80 \xD8\xA7"},  // ü ─ ا
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {std::string("nul\0bel\a", 8), "nul\\x00bel\\x07"},
      {"del\x7f", "del\\x7f"},
      {"\x9B"
       "31m",
       "\\x9b31m"},  // a lone 8-bit CSI
      {"\xC2\x9B"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI in UTF-8
      // Bidi overrides, embeddings and isolates would show "exe.txt" as "txt.exe" and the like.
      {"Year\xE2\x80\xAEtxt.2024", "Year\\u{202e}txt.2024"},
      {"\xE2\x80\xAA\xE2\x80\xAC\xE2\x81\xA6\xE2\x81\xA9", "\\u{202a}\\u{202c}\\u{2066}\\u{2069}"},
      {"zero\xE2\x80\x8Bwidth\xE2\x80\x8F", "zero\\u{200b}width\\u{200f}"},
      {"\xEF\xBB\xBF"
       "2024",
       "\\u{feff}2024"},
      {"line\xE2\x80\xA8para\xE2\x80\xA9", "line\\u{2028}para\\u{2029}"},
      {"tag\xF3\xA0\x80\x81", "tag\\u{e0001}"},
      {"cut \xE2\x94", "cut \\xe2\\x94"},
      {"\xC0\xAF", "\\xc0\\xaf"},           // overlong "/"
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
  EXPECT_EQ(PrintableName("two\nlines"), "two\\x0alines");
}

}  // namespace
