#include "screens/league_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/glyphs.h"
#include "console/palette.h"
#include "console/screen_helpers.h"
#include "season/match_groups.h"
#include "season/score.h"
#include "season/team_short_name.h"
#include "stats/form_series.h"
#include "stats/league_order.h"

namespace {

constexpr std::size_t kRecentCapacity = 84;

struct Recent {
  std::array<Outcome, kRecentCapacity> outcome{};  // newest first
  int size = 0;
};
using LeagueRecent = std::array<Recent, kMaxTeams + 1>;  // by team number

void Add(Recent& recent, Outcome outcome) {
  if (recent.size < int{kRecentCapacity})
    recent.outcome[static_cast<std::size_t>(recent.size++)] = outcome;
}

// Every team's results newest first, in one walk over the groups counted back from the
// league's last character. Letters are taken as they stand: an upper-case side is no team
// here. A team on both sides of a group takes it once, as its away match.
LeagueRecent RecentResults(const Season& store, int league) {
  LeagueRecent recent;
  const TeamLookup team_of = MakeTeamLookup(store, league, LetterRule::kExact);
  const LeagueGroups groups(store, league);
  for (const MatchGroup g : groups.Backward(groups.count() - 3)) {
    const int home = team_of[g.home], away = team_of[g.away];
    if (home == 0 && away == 0) continue;
    const Outcome outcome = HomeOutcome(AlphabetValue(static_cast<char>(g.home_score)),
                                        AlphabetValue(static_cast<char>(g.away_score)));
    if (home != 0 && home != away) Add(recent[static_cast<std::size_t>(home)], outcome);
    if (away != 0) Add(recent[static_cast<std::size_t>(away)], Reversed(outcome));
  }
  return recent;
}

// Reaches across the newest k and stops before the second-newest, unless the two newest k are
// adjacent (or the newest is the oldest match): then it stops before the newest.
int RunWithout(const Recent& recent, Outcome k) {
  int a = 0, b = 0;
  for (int i = 1; i <= recent.size && b == 0; ++i) {
    if (recent.outcome[static_cast<std::size_t>(i - 1)] != k) continue;
    if (a == 0) {
      a = i;
    } else {
      b = i;
    }
  }
  if (a == 0) return recent.size;
  if (b == 0) b = recent.size + 1;
  return b - a >= 2 ? b - 1 : a - 1;
}

void WriteNumber(TextConsole& console, int value, std::size_t width = 0) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  console.WriteText(text);
}

// Share of the possible points in per cent, minus 50, in two columns.
std::string PointsBalance(int points, int played) {
  const long b = std::lround(50.0 * points / played - 50);
  if (b == 0) return " 0";
  std::string digits = std::to_string(b < 0 ? -b : b);
  if (b >= -9 && b <= 9) digits.insert(digits.begin(), b < 0 ? '-' : '+');
  return digits;
}

char UpperForm(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

void DrawRow(const Season& store, TextConsole& console, int league, int team, int shift,
             const Recent& recent, const FormSeries& series) {
  const GroupStats& total = store.Stats[league][team].Total;
  const int row = console.CursorRow();
  const char letter = store.TeamLetters[league][static_cast<std::size_t>(team - 1)];

  const std::string_view name = TeamShortName(store, league, team);
  std::size_t p = name.find(UpperForm(letter));
  if (p == std::string_view::npos) p = name.find(letter);
  if (p == std::string_view::npos) {
    console.CurrentAttribute = kKeyColour;
    const char shown[2] = {UpperForm(letter), ' '};
    console.WriteGlyphs({shown, 2});
    console.CurrentAttribute = kTextColour;
    console.WriteGlyphs(name);
  } else {
    console.CurrentAttribute = kTextColour;
    console.WriteGlyphs(name);
    console.SetCellAttribute(static_cast<int>(p) + 1, row, kKeyColour);
  }

  console.CurrentAttribute = kTextColour;
  console.MoveCursor(17, row);
  WriteNumber(console, total.Played, 2);
  // Without the shift there are only three columns: 100..109 lose their hundreds digit.
  if (shift == 2) {
    WriteNumber(console, total.GoalsFor, 4);
  } else if (total.GoalsFor >= 100) {
    console.WriteText(" 0");
    WriteNumber(console, total.GoalsFor - 100);
  } else {
    WriteNumber(console, total.GoalsFor, 3);
  }
  console.WriteText(":");
  if (shift == 0 && total.GoalsAgainst >= 100) {
    console.WriteText("0");
    WriteNumber(console, total.GoalsAgainst - 100);
  } else {
    WriteNumber(console, total.GoalsAgainst);
  }

  console.MoveCursor(shift + 26, row);
  if (total.Played == 0) {
    console.WriteText(" 0");
    return;
  }
  console.WriteText(PointsBalance(total.Points, total.Played));

  const int unbeaten = RunWithout(recent, Outcome::kLoss);
  const int winless = RunWithout(recent, Outcome::kWin);
  const bool up = unbeaten > winless;
  const int run = up ? unbeaten : winless;
  const std::uint8_t run_colour = up ? kWinColour : kLossColour;
  const char sign = up ? '+' : '-';

  // Fixed columns from here on, so a wide number before cannot push the row out of shape.
  console.CurrentAttribute = run_colour;
  console.MoveCursor(shift + 28, row);
  const char run_text[2] = {' ', run <= 15 ? AlphabetChar(run) : '<'};
  console.WriteText({run_text, 2});

  double deviation = 0;
  int sum = 0;
  for (int j = 1; j <= run; ++j) {
    sum += static_cast<int>(recent.outcome[static_cast<std::size_t>(j - 1)]);
    const double expected = static_cast<double>(total.Points) * j / total.Played;
    deviation = std::max(deviation, std::fabs(sum - expected));
  }
  if (deviation >= 3) {
    std::string bar = "123456789ABCDEF";
    bar.replace(0, 10, 10, sign);
    bar.resize(static_cast<std::size_t>(std::min(deviation, 15.0)));
    console.MoveCursor(shift + 30, row);
    console.WriteText(bar);
  }

  // Exact in integers: the tenths of the draw share decide the figure and its thresholds.
  const int drawn = total.Drawn, played = total.Played;
  if (2 * drawn >= played || (store.Sport == 'H' && 20 * drawn >= 7 * played)) {
    console.MoveCursor(shift + 29, row);
    console.CurrentAttribute = kDrawColour;
    const char figure[1] = {AlphabetChar(10 * drawn / played)};
    console.WriteText({figure, 1});
  }

  console.MoveCursor(shift + 31, row);
  console.WriteText(" ");
  // The newest blocks that fit before column 80: nothing may wrap or scroll.
  const std::size_t room = static_cast<std::size_t>(48 - shift);
  const std::size_t first = series.size() > room ? series.size() - room : 0;
  for (std::size_t i = first; i < series.size(); ++i) {
    switch (series[i]) {
      case '2':
        console.CurrentAttribute = kWinColour;
        break;
      case '1':
        console.CurrentAttribute = kDrawColour;
        break;
      case '0':
        console.CurrentAttribute = kLossColour;
        break;
      default:
        break;
    }
    console.WriteGlyphs({&kBlockGlyph, 1});
  }
}

}  // namespace

int DrawLeagueTable(const Season& store, TextConsole& console, int league) {
  if (league < 1 || league > kMaxLeagues) return 0;
  const int n = std::min<int>(store.TeamCount[league], kMaxTeams);
  const auto& stats = store.Stats[league];

  int shift = 0;
  for (int t = 1; t <= n; ++t) {
    if (stats[t].Total.GoalsFor >= 110 || stats[t].Total.GoalsAgainst >= 110) shift = 2;
  }

  console.SetWindow(1, 1, TextConsole::kColumns, TextConsole::kRows);
  console.CurrentAttribute = kTextColour;
  console.ClearWindow();

  const LeagueRecent recent = RecentResults(store, league);
  const LeagueFormSeries series = BuildLeagueFormSeries(store, league);
  // Placed before the rows even when there are none: the key reader hides its cursor there.
  const int top = (26 - n) / 2;
  console.MoveCursor(1, top);
  int i = 0;
  for (const int team : LeagueTableOrder(store, league)) {
    console.MoveCursor(1, top + ++i);
    const auto t = static_cast<std::size_t>(team);
    DrawRow(store, console, league, team, shift, recent[t], series[t]);
  }
  return shift;
}
