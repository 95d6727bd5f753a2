// The real leaguestats in a real terminal: the error box, the way out, signals and resizes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

const std::string kProgram = LS_BINARY_DIR "/leaguestats";
const std::string kSeason = "L Liga\r\na Lipa\r\nb Javor\r\n01ab21\r\n";

TEST(Spine, NoSeasonFileShowsTheErrorBoxThenExitsWithOne) {
  TempDir dir;
  TmuxScreen screen;
  const auto started = Clock::now();
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitForText("ERROR:")) << screen.Dump();

  const std::string message = "ERROR: subor Year200?.txt sa nenasiel.";
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    for (int column = 1; column <= TmuxScreen::kColumns; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      const bool in_box = row >= 12 && row <= 14 && column >= 10 && column <= 70;
      const int at = column - 17;
      const bool in_message = row == 13 && at >= 0 && at < static_cast<int>(message.size());
      EXPECT_EQ(screen.Glyph(column, row),
                in_message ? message.substr(static_cast<std::size_t>(at), 1) : " ");
      if (in_box) {
        EXPECT_EQ(screen.Colours(column, row), TmuxScreen::ColoursOf(0x64));
      } else {
        EXPECT_EQ(screen.At(column, row).bg, 0);
      }
    }
  }

  std::this_thread::sleep_until(started + Seconds(4.5));
  EXPECT_FALSE(screen.ExitStatus().has_value());
  screen.Capture();
  EXPECT_EQ(screen.Text(17, 13, 6), "ERROR:");

  const auto status = screen.WaitForExit(Seconds(7) - (Clock::now() - started));
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  EXPECT_GE(Clock::now() - started, Seconds(5.4));
  EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
}

// The capture format as tmux 3.3 writes it: only changes, carried from line to line.
TEST(TmuxScreenParse, ColoursCarryAcrossLinesAndResets) {
  const auto grid = TmuxScreen::Parse({"\x1b[37m\x1b[40mA\x1b[1m\x1b[91m\xe2\x94\x80",
                                       "B\x1b[0mC\x1b[38;5;11m\x1b[48;5;4mD\x1b[39m\x1b[49mE",
                                       "\x1b[97m\x1b[104mF"});
  struct Case {
    int row, column;
    std::string glyph;
    int fg, bg;
    bool bold;
  } cases[] = {
      {0, 0, "A", 7, 0, false},   {0, 1, "\u2500", 9, 0, true},
      {1, 0, "B", 9, 0, true},    {1, 1, "C", TmuxScreen::kDefaultColour, -1, false},
      {1, 2, "D", 11, 4, false},  {1, 3, "E", TmuxScreen::kDefaultColour, -1, false},
      {2, 0, "F", 15, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    const auto& cell = grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)];
    EXPECT_EQ(cell.glyph, c.glyph);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.bold, c.bold);
  }
  EXPECT_EQ(TmuxScreen::ColoursOf(0x64), std::make_pair(1, 3));
  EXPECT_EQ(TmuxScreen::ColoursOf(0x1E), std::make_pair(11, 4));
  EXPECT_EQ(TmuxScreen::ColoursOf(0x00), std::make_pair(0, 0));
}

}  // namespace
