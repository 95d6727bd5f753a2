// The real leaguestats in a real terminal: the error box, the way out, signals and resizes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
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

// The overview row of league A and the cell that hides the program's cursor (attribute 0).
int LeagueRow(const TmuxScreen& screen) {
  for (int row = 1; row <= TmuxScreen::kRows; ++row) {
    if (screen.RowText(row).starts_with("A Liga")) return row;
  }
  return 0;
}

bool ShowsOverview(const TmuxScreen& screen) {
  return LeagueRow(screen) > 0;
}

void ExpectTerminalRestored(const TmuxScreen& screen) {
  EXPECT_FALSE(screen.SttyBefore().empty());
  EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
  EXPECT_EQ(screen.Query("#{alternate_on}"), "0");
  EXPECT_EQ(screen.Query("#{cursor_flag}"), "1");
  EXPECT_EQ(screen.Query("#{keypad_flag}"), "0");
}

TEST(Spine, EscOnTheFirstScreenEndsWithZeroAndTheTerminalAsBefore) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  const int row = LeagueRow(screen);
  EXPECT_EQ(screen.Text(1, row, 19), "A Liga         \u2500\u2500\u2500\u2500");
  EXPECT_EQ(screen.Colours(1, row), TmuxScreen::ColoursOf(15));
  EXPECT_FALSE(screen.At(1, row).bold);
  EXPECT_EQ(screen.Colours(3, row), TmuxScreen::ColoursOf(7));
  EXPECT_EQ(screen.Colours(20, row), TmuxScreen::ColoursOf(0));  // the hidden cursor
  EXPECT_EQ(screen.Query("#{cursor_flag}"), "0");

  // The interrupt key is an ordinary code by now: nothing happens.
  screen.SendKey("C-c");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(screen.ExitStatus().has_value());

  const auto sent = Clock::now();
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
  // Esc is taken at once, not after a second of waiting for an escape sequence.
  EXPECT_LT(Clock::now() - sent, Seconds(0.9));
  ExpectTerminalRestored(screen);
}

// The latest season opens first; Up goes to the earlier one, from the earliest to the latest,
// Down to the later one, from the latest to the earliest.
TEST(Spine, UpAndDownSwitchBetweenThreeSeasons) {
  TempDir dir;
  for (const char* name : {"Year2003.txt", "Year2005.txt", "Year2004.txt"})
    dir.Write(name, kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  const auto shows_label = [&screen](const std::string& label) {
    return screen.WaitUntil([&label](const TmuxScreen& s) {
      return s.RowText(1).find(label) != std::string::npos && ShowsOverview(s);
    });
  };
  ASSERT_TRUE(shows_label("2004/05")) << screen.Dump();
  const struct {
    const char* key;
    const char* label;
  } steps[] = {{"Up", "2003/04"}, {"Up", "2002/03"}, {"Up", "2004/05"}, {"Down", "2002/03"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.key << " to " << step.label);
    screen.SendKey(step.key);
    ASSERT_TRUE(shows_label(step.label)) << screen.Dump();
  }
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// Keys typed before the program is ready, even before it sets up the terminal, are all read.
TEST(Spine, KeysTypedAheadAreKept) {
  TempDir dir;
  for (const char* name : {"Year2003.txt", "Year2005.txt", "Year2004.txt"})
    dir.Write(name, kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  screen.SendKeys({"Up", "Up"});
  ASSERT_TRUE(screen.WaitUntil([](const TmuxScreen& s) {
    return s.RowText(1).find("2002/03") != std::string::npos && ShowsOverview(s);
  })) << screen.Dump();
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// Bytes that make no key (no valid UTF-8) are passed over; they are no end of input.
TEST(Spine, StrayBytesThatMakeNoKeyAreIgnored) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  for (int i = 0; i < 3; ++i) {
    screen.SendHex("ff");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_FALSE(screen.ExitStatus().has_value());
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

class SpineSignal : public testing::TestWithParam<int> {};

TEST_P(SpineSignal, RestoresTheTerminalThenEndsByTheSignal) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  screen.Signal(GetParam());
  const auto status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value());
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer takes crash signals over and reports them with its own status.
  if (GetParam() == SIGSEGV) {
    EXPECT_NE(*status, 0);
  } else
#endif
  {
    EXPECT_EQ(*status, 128 + GetParam());
  }
  ExpectTerminalRestored(screen);
}

INSTANTIATE_TEST_SUITE_P(Signals, SpineSignal,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// With the hang-up signal ignored (as under nohup), the program must see the terminal go away
// in its input and end, rather than wait or spin for ever.
TEST(Spine, TerminalGoneWhileWaitingEndsTheProgram) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start("/bin/sh", dir.str(),
               {"-c", "trap '' HUP; '" + kProgram + "' 2>/dev/null; echo $? > status"});
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  screen.Stop();
  const auto deadline = Clock::now() + Seconds(5);
  while (!dir.Exists("status") && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(dir.Read("status"), "1\n");
}

bool ShowsNotice(const TmuxScreen& screen) {
  return screen.RowText(1).find("80x25") != std::string::npos;
}

TEST(Spine, ResizeWhileWaitingForAKeyRedrawsAtTheTopLeft) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  ASSERT_TRUE(screen.WaitStable());
  const TmuxScreen::Cell first = screen.At(1, LeagueRow(screen));
  const std::string before = screen.Dump();

  screen.Resize(60, 20);
  ASSERT_TRUE(screen.WaitUntil(ShowsNotice, Seconds(2))) << screen.Dump();

  screen.Resize(100, 30);
  ASSERT_TRUE(screen.WaitUntil([&](const TmuxScreen& s) { return s.Dump() == before; }, Seconds(2)))
      << screen.Dump();
  EXPECT_EQ(screen.Width(), 100);
  EXPECT_EQ(screen.Height(), 30);
  EXPECT_EQ(screen.Colours(1, LeagueRow(screen)), std::make_pair(first.fg, first.bg));
  for (int row = 1; row <= 30; ++row) {
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      EXPECT_EQ(screen.Glyph(column, row), " ");
      EXPECT_EQ(screen.At(column, row).bg, 0);
    }
  }
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

TEST(Spine, ResizeDuringThePauseOfTheErrorBoxRedrawsAtOnce) {
  TempDir dir;
  TmuxScreen screen;
  screen.Start(kProgram, dir.str());
  ASSERT_TRUE(screen.WaitForText("ERROR:")) << screen.Dump();
  screen.Resize(79, 25);
  ASSERT_TRUE(screen.WaitUntil(ShowsNotice, Seconds(1.5))) << screen.Dump();
  screen.Resize(80, 25);
  ASSERT_TRUE(screen.WaitUntil([](const TmuxScreen& s) { return s.Text(17, 13, 6) == "ERROR:"; },
                               Seconds(1.5)));
  EXPECT_EQ(screen.Colours(17, 13), TmuxScreen::ColoursOf(0x64));
  EXPECT_FALSE(screen.ExitStatus().has_value());
  EXPECT_EQ(screen.WaitForExit(), 1);
}

// An 8-colour terminal in a non-UTF-8 locale: nearest colours, bright as bold, ASCII glyphs.
TEST(Spine, EightColourAsciiTerminalGetsTheNearestItCanShow) {
  TempDir dir;
  dir.Write("Year2005.txt", kSeason);
  TmuxScreen screen;
  screen.Start(kProgram, dir.str(), {}, {"TERM=xterm", "LANG=C"});
  ASSERT_TRUE(screen.WaitUntil(ShowsOverview)) << screen.Dump();
  const int row = LeagueRow(screen);
  EXPECT_EQ(screen.Text(1, row, 19), "A Liga         ----");
  EXPECT_EQ(screen.Colours(1, row), std::make_pair(7, 0));
  EXPECT_TRUE(screen.At(1, row).bold);
  EXPECT_EQ(screen.Colours(3, row), std::make_pair(7, 0));
  EXPECT_FALSE(screen.At(3, row).bold);
  EXPECT_EQ(screen.Colours(20, row), std::make_pair(0, 0));
  screen.SendKey("Escape");
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// 64 colour pairs leave no room for one pair per attribute: the backgrounds above 3 must
// still come out. (This terminal erases in colour, and ncurses clears blank runs that way,
// which tmux does not read back: only written cells are checked.)
TEST(Spine, EightColourTerminalShowsTheErrorBoxInRedOnBrown) {
  TempDir dir;
  TmuxScreen screen;
  screen.Start(kProgram, dir.str(), {}, {"TERM=xterm"});
  ASSERT_TRUE(screen.WaitForText("ERROR: subor Year200?.txt sa nenasiel.")) << screen.Dump();
  for (int column = 17; column < 17 + 38; ++column) {
    SCOPED_TRACE(testing::Message() << "column " << column);
    EXPECT_EQ(screen.Colours(column, 13), std::make_pair(1, 3));
    EXPECT_FALSE(screen.At(column, 13).bold);
  }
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
