/*
 * Checks how a season file's bytes are split into lines and how large a file may be. IndexLines
 * has to run after bytes is set; LineCount and LineText then work from that index, with lines
 * counted from 1. ReadWholeFile is tested at its size limit, both directly and through ReadSeason,
 * which turns the refusal into a message.
 */
#include "season/season_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "season/season_reader.h"
#include "support/temp_dir.h"

namespace {

// The lines are stored as strings of their own, so they stay valid after the local SeasonFile is
// gone.
std::vector<std::string> Lines(const std::string& bytes) {
  SeasonFile file;
  file.bytes = bytes;
  file.IndexLines();
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= file.LineCount(); ++i) lines.emplace_back(file.LineText(i));
  return lines;
}

TEST(SeasonFileLines, SplitByTheLineRules) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Byte 26 is written as a separate literal where "cd" follows, since c and d would be read as
  // further hex digits. The case with a zero byte gives its length, as the string would otherwise
  // end there. Empty text has no lines, but a lone CR LF has one empty line.
  const Case cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\rcd\r", {"ab", "cd"}},          // CR alone ends a line
      {"ab\ncd\r\n", {"ab\ncd"}},          // a lone LF is an ordinary character
      {"ab\r\n\ncd\r\n", {"ab", "\ncd"}},  // only the LF right after the CR is the line end
      {"ab\r\r\ncd", {"ab", "", "cd"}},    // CR, then CR LF: an empty line between
      {"ab\r\ncd", {"ab", "cd"}},          // no final line end
      {"ab\r\n\x1a"
       "cd\r\n",
       {"ab"}},  // byte 26 ends the file
      {"ab\x1a\r\ncd", {"ab"}},
      {"ab\r\x1a\n", {"ab"}},
      {"", {}},
      {"\x1a", {}},
      {"\r\n", {""}},
      {"ab\r\n\r\n\r\n", {"ab", "", ""}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(SeasonFileLines, LineTextKeepsTheFirstCharactersAndIsEmptyOutsideTheFile) {
  SeasonFile file;
  file.bytes = std::string(300, 'x') + "\r\nshort";
  file.IndexLines();
  EXPECT_EQ(file.LineText(1).size(), 255u);
  EXPECT_EQ(file.LineText(1, 80).size(), 80u);
  EXPECT_EQ(file.LineText(2, 80), "short");
  EXPECT_EQ(file.LineText(0), "");
  EXPECT_EQ(file.LineText(3), "");
}

TEST(ReadWholeFile, RefusesAFileLargerThanAnySeasonInsteadOfHoldingIt) {
  TempDir dir;
  dir.Write("Year2005.txt", "");
  // Growing the file by resizing avoids building more than 64 MB in memory for the test.
  std::filesystem::resize_file(dir.path() / "Year2005.txt", kMaxSeasonFileBytes + 1);
  std::string bytes;
  bool too_large = false;
  EXPECT_FALSE(ReadWholeFile((dir.path() / "Year2005.txt").string(), bytes, &too_large));
  EXPECT_TRUE(too_large);
  EXPECT_TRUE(bytes.empty());

  auto store = std::make_unique<Season>();
  store->CurrentYear.assign("2005");
  const std::optional<SeasonProblem> refused = ReadSeason(*store, dir.str());
  ASSERT_TRUE(refused);
  EXPECT_EQ("ERROR: " + refused->box, "ERROR: subor je vacsi ako 64 MB");

  // Exactly the limit is accepted. too_large is still true from the first call, so this also
  // checks that a successful read sets it back.
  std::filesystem::resize_file(dir.path() / "Year2005.txt", kMaxSeasonFileBytes);
  EXPECT_TRUE(ReadWholeFile((dir.path() / "Year2005.txt").string(), bytes, &too_large));
  EXPECT_FALSE(too_large);
  EXPECT_EQ(bytes.size(), kMaxSeasonFileBytes);
}

}  // namespace
