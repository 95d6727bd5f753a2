#include "shell/help_window.h"

#include <cstdint>
#include <string_view>

#include "console/screen_helpers.h"

namespace {

constexpr int kLeft = 6, kTop = 4, kWidth = 70;
constexpr std::uint8_t kFrame = 0x1F, kText = 0x17, kHeading = 0x1E;

// A heading starts in column 1 of a line, the text under it is indented.
constexpr std::string_view kLines[] = {
    "Keys",
    "  a-z      first screen: a league's table; table: a team's detail",
    "  Esc      back to the first screen; there, end the program",
    "  Up Down  the earlier or the later season",
    "  Ctrl+L   redraw the screen     Ctrl+Z  suspend (fg resumes)",
    "League table, one row per team, best first",
    "  name, matches, goals for:against, points balance (the share",
    "  of the possible points in per cent, minus 50), current run",
    "  (yellow + unbeaten, red - winless; < for 16 or more), a green",
    "  digit: draws per ten matches, one block per match (yellow",
    "  win, green draw, red loss)",
    "Team detail",
    "  league, team number (n/count), full name, lead n:+ of a",
    "  football leader; home and away: won, drawn, lost, goals;",
    "  blocks of all, home and away matches; the latest matches",
    "  with the opponent, its record at that venue, goal difference",
    "  and score",
};
constexpr int kHeight = static_cast<int>(std::size(kLines)) + 2;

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
