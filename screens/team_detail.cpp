/*
 * Paints one team's page over the league table. DrawTeamDetail checks the key, writes the headings
 * and the lead, then strips and records on the left and the match list on the right. Strips and
 * list share one folded letter lookup, read their groups through ReadGroup and judge them with
 * TeamOutcome. The helpers write at the console's current window, cursor and colour, so the order
 * of the calls decides where everything lands.
 */
#include "screens/team_detail.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/glyphs.h"
#include "console/key_codes.h"
#include "console/palette.h"
#include "console/screen_helpers.h"
#include "season/match_groups.h"
#include "season/score.h"
#include "season/team_short_name.h"

namespace {

// Indexed by Outcome, so the order has to stay loss, draw, win (0, 1, 2).
constexpr std::array<std::uint8_t, 3> ResultColours = {kLossColour, kDrawColour, kWinColour};
constexpr std::size_t kStripCapacity = 84;
constexpr int kListRows = 21;  // list window: rows 5 to 25

// A match group as this page reads it: both cases of a letter name the team.
struct Group {
  int home = 0, away = 0;
  char home_score = 0, away_score = 0;
  bool separator = false;
};

// A letter of no team gives 0, which never equals a team number, as those start at 1.
Group ReadGroup(const TeamLookup& team_of, const MatchGroup& m) {
  Group g;
  g.separator = m.separator();
  g.home = team_of[m.home];
  g.away = team_of[m.away];
  g.home_score = static_cast<char>(m.home_score);
  g.away_score = static_cast<char>(m.away_score);
  return g;
}

// A team that is not the away side is judged as the home side, so callers pass a team that plays
// in the group. For 1:3 the home outcome is a loss (0); the away team gets 2 - 0, a win.
Outcome TeamOutcome(const Group& g, int team) {
  const Outcome home = HomeOutcome(AlphabetValue(g.home_score), AlphabetValue(g.away_score));
  return g.away == team ? Reversed(home) : home;
}

void Write(TextConsole& console, std::uint8_t attribute, std::string_view text) {
  console.CurrentAttribute = attribute;
  console.WriteText(text);
}

void WriteChar(TextConsole& console, char ch) {
  console.WriteGlyphs({&ch, 1});
}

void WriteCount(TextConsole& console, std::uint8_t attribute, std::uint8_t count) {
  console.CurrentAttribute = attribute;
  if (count == 0) {
    WriteChar(console, kEmptyMarkGlyph);
  } else {
    console.WriteText(std::to_string(count));
  }
}

void WriteRecord(TextConsole& console, std::string_view label, const GroupStats& group) {
  Write(console, kTextColour, label);
  console.WriteText(" ");
  WriteCount(console, kWinColour, group.Won);
  console.WriteText(" ");
  WriteCount(console, kDrawColour, group.Drawn);
  console.WriteText(" ");
  WriteCount(console, kLossColour, group.Lost);
  Write(console, kTextColour, " ");
  console.WriteText(std::to_string(group.GoalsFor));
  console.WriteText(":");
  console.WriteText(std::to_string(group.GoalsAgainst));
  console.WriteText("\r\n\n");
}

enum class Venue { kAll, kHome, kAway };

// Collects one colour per match in file order and draws the tail of that list, so later matches
// stand further right.
void DrawStrip(const Season& store, TextConsole& console, const TeamLookup& team_of, int league,
               int team, Venue venue, std::size_t shown) {
  std::array<std::uint8_t, kStripCapacity> strip{};
  std::size_t size = 0;
  const LeagueGroups groups(store, league);
  for (const MatchGroup m : groups.Forward(1, groups.count())) {
    if (size >= kStripCapacity) break;
    const Group g = ReadGroup(team_of, m);
    const bool counted = venue == Venue::kAll    ? g.home == team || g.away == team
                         : venue == Venue::kHome ? g.home == team
                                                 : g.away == team;
    if (counted) strip[size++] = ResultColours[static_cast<std::size_t>(TeamOutcome(g, team))];
  }
  // With 60 collected and 48 shown, i starts at 12. The test also keeps the unsigned subtraction
  // from wrapping when fewer were collected than fit.
  for (std::size_t i = size > shown ? size - shown : 0; i < size; ++i) {
    console.CurrentAttribute = strip[i];
    WriteChar(console, kBlockGlyph);
  }
  Write(console, kTextColour, "\r\n");
}

// Fills one 28-cell row: the name up to column 17, the opponent's record in 18 to 23, the goal
// difference in 24 and 25, the score in 26 to 28. No line break is written; the full row itself
// takes the cursor to the next one.
void DrawEntry(const Season& store, TextConsole& console, int league, int team, const Group& g,
               bool last_row) {
  const bool at_home = g.home == team;
  // An opponent letter of no team gives 0, still a valid index: the name stays empty and slot 0 of
  // Stats is read.
  const int opponent = at_home ? g.away : g.home;
  const Outcome outcome = TeamOutcome(g, team);
  const std::uint8_t colour = ResultColours[static_cast<std::size_t>(outcome)];
  const int row = console.CursorRow();

  console.CurrentAttribute = colour;
  if (!at_home) console.WriteText(" ");
  // Cut to the 17 columns before the record, so a long name never pushes the entry off its row.
  std::string_view name =
      opponent == 0 ? std::string_view{} : TeamShortName(store, league, opponent);
  name = name.substr(0, static_cast<std::size_t>(at_home ? 17 : 16));
  console.WriteGlyphs(name);

  console.MoveCursor(18, row);
  // The opponent's record at the venue it played here: its away record when our team is at home.
  const GroupStats& venue =
      at_home ? store.Stats[league][opponent].Away : store.Stats[league][opponent].Home;
  const std::array<std::uint8_t, 3> record = {venue.Won, venue.Drawn, venue.Lost};
  // The opponent's counter this match went into: its losses for our win, and so on.
  const std::size_t this_match = static_cast<std::size_t>(outcome);
  for (std::size_t i = 0; i < record.size(); ++i) {
    // One alphabet character keeps a count above 9 in a single cell: 12 shows as "C".
    const char cell[2] = {AlphabetChar(record[i]), ' '};
    Write(console, i == this_match ? colour : kTextColour, {cell, 2});
  }

  const std::uint8_t hv = AlphabetValue(g.home_score), av = AlphabetValue(g.away_score);
  // The size of the difference only: 1:4 and 4:1 both show 3, and the colour tells which way it
  // went.
  const char difference[2] = {AlphabetChar(hv > av ? hv - av : av - hv), ' '};
  Write(console, colour, {difference, 2});

  const char ours = AlphabetChar(at_home ? hv : av), theirs = AlphabetChar(at_home ? av : hv);
  const char score[2] = {ours, ':'};
  Write(console, kTextColour, {score, 2});
  // Writing the last cell of the window's last row would scroll the list.
  if (last_row) {
    PutCell(console, TextConsole::kColumns, TextConsole::kRows, static_cast<std::uint8_t>(theirs),
            kTextColour);
  } else {
    WriteChar(console, theirs);
  }
}

void DrawSeparator(TextConsole& console, bool last_row) {
  console.CurrentAttribute = kRuleColour;
  // The window is 28 columns wide (53 to 80). On its last row the 28th cell is put directly, for
  // the same reason as in DrawEntry.
  const std::string rule(last_row ? 27 : 28, kRuleGlyph);
  console.WriteGlyphs(rule);
  if (last_row) {
    PutCell(console, TextConsole::kColumns, TextConsole::kRows,
            static_cast<std::uint8_t>(kRuleGlyph), kRuleColour);
  }
}

// Works in two passes: backward to find where the newest 21 rows begin, then forward to draw them
// with the oldest on top. The first pass counts every separator while the second merges
// neighbours, so fewer rows can come out, never more.
void DrawMatchList(const Season& store, TextConsole& console, const TeamLookup& team_of, int league,
                   int team) {
  console.SetWindow(53, 5, TextConsole::kColumns, TextConsole::kRows);
  console.CurrentAttribute = kTextColour;
  console.ClearWindow();
  const LeagueGroups groups(store, league);
  if (groups.count() < 4) return;
  // Stepping back by 4 from here meets positions 1, 5, 9 and so on only when the count is a
  // multiple of 4: 40 characters give 37, 33, down to 1.
  const int last = groups.count() - 3;

  // Back from the newest group to the 21st that is ours or a separator.
  int start = last, counted = 0;
  for (const MatchGroup m : groups.Backward(last)) {
    const Group g = ReadGroup(team_of, m);
    // Set for every group visited, so with fewer than 21 hits the drawing starts at the oldest
    // group.
    start = m.position;
    if ((g.separator || g.home == team || g.away == team) && ++counted == kListRows) break;
  }

  int rows = 0;
  bool after_separator = false;
  for (const MatchGroup m : groups.Forward(start, last)) {
    if (rows >= kListRows) break;
    const Group g = ReadGroup(team_of, m);
    // The cursor row counts within the window, so 21 is screen row 25.
    const bool last_row = console.CursorRow() == kListRows;
    // The group right after a separator is only looked at as a match, so two separators in a
    // row draw one line.
    if (g.separator && !after_separator) {
      DrawSeparator(console, last_row);
      ++rows;
      after_separator = true;
      continue;
    }
    after_separator = false;
    if (g.home == team || g.away == team) {
      DrawEntry(store, console, league, team, g, last_row);
      ++rows;
    }
  }
}

}  // namespace

int DrawTeamDetail(const Season& store, TextConsole& console, int league, int key,
                   int column_shift) {
  if (league < 1 || league > kMaxLeagues) return key;
  // The key has to match a team letter exactly; the folded lookup further down is only for reading
  // result groups.
  const int t = TeamIndex(store, league, static_cast<char>(kLowerLetterOffset + key));
  // These checks come before the first console call, so a refused key leaves the screen as it was.
  if (t == 0 || store.Stats[league][t].Total.Played == 0) return t;
  // The cap keeps the loops below inside `figure` and the league's Stats.
  const int n = std::min<int>(store.TeamCount[league], kMaxTeams);
  const int shift = column_shift == 2 ? 2 : 0;
  const int header_left = shift + 32;

  // Clears from one column left of the text, which leaves a gap beside the league table.
  console.SetWindow(shift + 31, 1, TextConsole::kColumns, TextConsole::kRows);
  console.CurrentAttribute = kTextColour;
  console.ClearWindow();

  console.SetWindow(header_left, 1, TextConsole::kColumns, 12);
  console.ClearWindow();
  console.WriteGlyphs(store.Names[league][0].view());
  // The "/" stands in screen column 48 whatever the shift and the team number's width.
  console.MoveCursor(14 - shift, 1);
  // With no shift, column 14 is screen column 45. Team 12 puts "(" there and its digits in 46 and
  // 47; team 7 starts one column later, so "/" follows in 48 both times.
  if (t < 10) CursorRight(console);
  console.WriteText("(");
  console.WriteText(std::to_string(t));
  console.WriteText("/");
  console.WriteText(std::to_string(n));
  console.WriteText(")");

  console.SetWindow(shift + 53, 1, TextConsole::kColumns, 3);
  console.ClearWindow();
  console.WriteGlyphs(store.Names[league][t].view());
  // Set again without clearing: the columns below count from header_left, and the headings stay.
  console.SetWindow(header_left, 1, TextConsole::kColumns, 12);

  // Leader by points at three per win; ties go to the lower team number.
  std::array<std::uint8_t, kMaxTeams + 1> figure{};  // 8 bits, wrapping as the counters do
  int leader = 1;
  for (int i = 1; i <= n; ++i) {
    const GroupStats& total = store.Stats[league][i].Total;
    // A sum of 256 or more wraps: 3 * 85 + 1 is stored as 0.
    figure[i] = static_cast<std::uint8_t>(3 * total.Won + total.Drawn);
    if (figure[i] > figure[leader]) leader = i;
  }
  int second = 0;
  for (int i = 1; i <= n; ++i) {
    // Only the leader's own number is left out, so a team level on points counts as second: 70,
    // 70, 65 gives a lead of 0 and nothing is drawn.
    if (i != leader) second = std::max<int>(second, figure[i]);
  }
  const int lead = figure[leader] - second;
  if (store.Sport == 'F' && t == leader && lead > 0) {
    // Ends in column 80 of row 1, whatever the shift and however many digits the lead has.
    const std::string digits = std::to_string(lead);
    // A lead of 7 starts in column 76: four characters of label, then the digit in 80. A lead of
    // 12 starts in 75.
    const int start = TextConsole::kColumns - 4 - static_cast<int>(digits.size()) + 1;
    console.MoveCursor(start - header_left + 1, 1);
    Write(console, kLeadColour, " n:+");
    console.WriteText(digits);
  }

  console.MoveCursor(1, 2);
  const TeamLookup team_of = MakeTeamLookup(store, league, LetterRule::kFolded);
  const TeamStats& stats = store.Stats[league][t];
  Write(console, kTextColour, "\r\n");
  // The widths take the shift off so that strips end in the same column: 79 for this one (32 + 48
  // - 1 or 34 + 46 - 1), and 51 for the two below, clear of the match list at 53.
  DrawStrip(store, console, team_of, league, t, Venue::kAll, static_cast<std::size_t>(48 - shift));
  console.WriteText("\r\n");
  WriteRecord(console, "Home", stats.Home);
  DrawStrip(store, console, team_of, league, t, Venue::kHome, static_cast<std::size_t>(20 - shift));
  console.WriteText("\r\n");
  WriteRecord(console, "Away", stats.Away);
  DrawStrip(store, console, team_of, league, t, Venue::kAway, static_cast<std::size_t>(20 - shift));

  // Comes after the strips and records because it replaces the window they write in.
  DrawMatchList(store, console, team_of, league, t);

  // Back to the full screen, so that 51, 25 is a screen position and the list's window does not
  // outlive the page.
  console.SetWindow(1, 1, TextConsole::kColumns, TextConsole::kRows);
  console.MoveCursor(51, 25);
  return t;
}
