// The real drawchart in a real terminal: every league of the bundled seasons, bar by bar and
// cell by cell, Enter between leagues, and the exit status with the terminal restored.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/tmux_screen.h"
#include "text/cp437.h"

namespace {

const std::string kProgram = LS_BINARY_DIR "/drawchart";

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attribute = 7;
};
using Screen = std::array<std::array<Cell, 81>, 26>;  // [row][column], 1-based

std::vector<std::string> CrLfLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// What each league's screen must show, worked out from a well-formed season: the name on row
// 13, a bar per result line (a gap for a separator) up from row 25, the cells of its draws
// green, and after the last bar the cursor's cell in black on black, except on the last
// league, which ends without hiding it.
std::vector<Screen> ExpectedScreens(const std::vector<std::string>& lines) {
  std::vector<Screen> screens;
  std::size_t i = 0;
  while (i < lines.size()) {
    Screen screen{};
    const std::string name = lines[i].substr(2, 12);
    for (std::size_t k = 0; k < name.size(); ++k) {
      screen[13][k + 1].ch = static_cast<std::uint8_t>(name[k]);
    }
    ++i;
    while (i < lines.size() && lines[i].size() > 1 && lines[i][1] == ' ') ++i;
    int column = 1;
    for (; i < lines.size() && !lines[i].empty(); ++i, column = std::min(column + 1, 80)) {
      const std::string& line = lines[i];
      if (line[0] < '0' || line[0] > '9') continue;
      const int matches = static_cast<int>(line.size() - 2) / 4;
      int draws = 0;
      for (int g = 0; g < matches; ++g) draws += line[4 + 4 * g] == line[5 + 4 * g];
      for (int k = 0; k < matches; ++k) screen[25 - k][column] = {0x07, 7};
      for (int k = 0; k < draws; ++k) screen[25 - k][column].attribute = 2;
    }
    if (i < lines.size()) {
      screen[13][column].attribute = 0;
      ++i;
    }
    screens.push_back(screen);
  }
  return screens;
}

bool Shows(const TmuxScreen& tmux, const Screen& expected) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& cell = expected[row][column];
      if (tmux.Glyph(column, row) != TmuxScreen::Utf8(Cp437ToUnicode(cell.ch)) ||
          tmux.Colours(column, row) != TmuxScreen::ColoursOf(cell.attribute)) {
        return false;
      }
    }
  }
  return true;
}

void ExpectShows(const TmuxScreen& tmux, const Screen& expected) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      const Cell& cell = expected[row][column];
      EXPECT_EQ(tmux.Glyph(column, row), TmuxScreen::Utf8(Cp437ToUnicode(cell.ch)));
      EXPECT_EQ(tmux.Colours(column, row), TmuxScreen::ColoursOf(cell.attribute));
    }
  }
}

TEST(DrawChart, ShowsEveryLeagueOfTheFirstSeasonAndEndsWithZero) {
  // The first Year*.txt in byte order of each bundled directory.
  for (const auto& [directory, season] :
       {std::pair{"football", "Year2022.txt"}, std::pair{"hockey", "Year2015.txt"}}) {
    SCOPED_TRACE(directory);
    const std::string path = std::string(LS_EXAMPLES) + "/" + directory;
    const std::vector<Screen> screens = ExpectedScreens(CrLfLines(path + "/" + season));
    ASSERT_GE(screens.size(), 2u);

    TmuxScreen tmux;
    tmux.Start(kProgram, path);
    for (std::size_t league = 0; league < screens.size(); ++league) {
      SCOPED_TRACE(testing::Message() << "league " << league + 1);
      const bool shown =
          tmux.WaitUntil([&](const TmuxScreen& t) { return Shows(t, screens[league]); });
      if (!shown) {
        ExpectShows(tmux, screens[league]);
        FAIL() << tmux.Dump();
      }
      EXPECT_FALSE(tmux.ExitStatus().has_value());
      tmux.SendKey("Enter");
    }
    const auto status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(tmux.SttyAfter(), tmux.SttyBefore());
  }
}

}  // namespace
