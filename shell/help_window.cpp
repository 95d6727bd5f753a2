#include "shell/help_window.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "console/screen_helpers.h"

namespace {

// The whole height of the screen: the first screen, the table and the detail each need theirs.
constexpr int kLeft = 2, kTop = 1, kWidth = 78;
constexpr std::uint8_t kFrame = 0x1F, kText = 0x17, kHeading = 0x1E;

// A heading starts in column 1 of a line, the text under it is indented.
constexpr std::string_view kLines[] = {
    "Keys",
    "  a-z      first screen: a league's table; table: a team's detail",
    "  Esc      back to the first screen; there, end the program",
    "  Up Down  the earlier or the later season",
    "  Ctrl+L   redraw the screen     Ctrl+Z  suspend (fg resumes)",
    "First screen: the sport (FOT:n HO:n when mixed) and the season",
    "  left, per league: its key, name, matches per draw (green: many draws;",
    "  \xC4\xC4\xC4\xC4 none); right, the best 25 teams of all leagues by share of points:",
    "  matches, team - league, then at home and away the matches per win",
    "  (yellow), per draw (green), per loss (red), the latest result on grey",
    "League table, one row per team, best first",
    "  name, matches, goals for:against, points balance (the share of the",
    "  possible points in per cent, minus 50; two digits show no sign, and are",
    "  negative in the lower rows), current run: 0-9, A-F for 10-15, < for 16",
    "  or more, yellow unbeaten, red winless, then + or - when its points stray",
    "  3 or more from the team's average (A+: unbeaten in 10, a strong swing);",
    "  a green digit instead of the run: draws per ten matches (A: all); one",
    "  block per match, oldest first (yellow win, green draw, red loss)",
    "Team detail",
    "  league, team number (n/count), full name, lead n:+ of a football leader;",
    "  home and away: won, drawn, lost, goals; blocks of all, home and away",
    "  matches; the latest matches with the opponent, its record at that venue,",
    "  goal difference and score",
};
constexpr int kHeight = static_cast<int>(std::size(kLines)) + 2;
// On the 80x25 screen, every line inside the frame with a blank either side.
static_assert(kLeft + kWidth - 1 <= TextConsole::kColumns &&
              kTop + kHeight - 1 <= TextConsole::kRows);
static_assert(std::ranges::all_of(kLines,
                                  [](std::string_view line) { return line.size() <= kWidth - 4; }));

void PutText(TextConsole& console, int column, int row, std::string_view text,
             std::uint8_t attribute) {
  for (char ch : text) PutCell(console, column++, row, static_cast<std::uint8_t>(ch), attribute);
}

void DrawWindow(TextConsole& console) {
  const int right = kLeft + kWidth - 1, bottom = kTop + kHeight - 1;
  for (int row = kTop; row <= bottom; ++row) {
    for (int column = kLeft; column <= right; ++column) {
      std::uint8_t ch = ' ';
      if (row == kTop || row == bottom) ch = 0xCD;        // ═
      if (column == kLeft || column == right) ch = 0xBA;  // ║
      if (row == kTop && column == kLeft) ch = 0xC9;
      if (row == kTop && column == right) ch = 0xBB;
      if (row == bottom && column == kLeft) ch = 0xC8;
      if (row == bottom && column == right) ch = 0xBC;
      PutCell(console, column, row, ch, kFrame);
    }
  }
  PutText(console, kLeft + 2, kTop, " leaguestats help ", kFrame);
  PutText(console, right - 17, bottom, " any key closes ", kFrame);
  int row = kTop + 1;
  for (std::string_view line : kLines) {
    PutText(console, kLeft + 2, row++, line, line.starts_with(' ') ? kText : kHeading);
  }
}

}  // namespace

void ShowHelpWindow(TextConsole& console) {
  ScreenSnapshot saved;
  console.SaveScreen(saved);
  // Cells only: window, cursor and current attribute stay as the screen below left them.
  DrawWindow(console);
  // An extended key arrives as 0 and its code: both halves close the window together.
  if (console.TakeKey() == 0) console.TakeKey();
  console.RestoreScreen(saved);
}
