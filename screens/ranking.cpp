#include "screens/ranking.h"

#include <utility>

#include "console/glyphs.h"
#include "console/palette.h"
#include "console/screen_helpers.h"
#include "season/match_groups.h"
#include "season/team_letter.h"
#include "season/team_short_name.h"

namespace {

constexpr int kListRows = 25;
constexpr int kTextColumn = 21;
constexpr int kLastColumn = TextConsole::kColumns;

// A blank and the cell's four characters: the figure, or "────" when the counter is 0. A
// figure of 100 or more keeps its first four characters so that the following cells stay in
// their columns.
std::array<char, 5> CellText(std::uint8_t played, std::uint8_t counter) {
  std::array<char, 5> cell{' '};
  char buffer[32];
  const std::string_view figure =
      counter == 0 ? kNoFigure : FormatRatio(static_cast<double>(played) / counter, buffer);
  figure.substr(0, 4).copy(cell.data() + 1, 4);
  return cell;
}

std::string RowText(const Season& store, int league, int team) {
  const unsigned played = store.Stats[league][team].Total.Played;
  std::string text = played < 10 ? " " : "";
  text += std::to_string(played);
  text += ' ';
  text += TeamShortName(store, league, team);
  text += " - ";
  const std::string_view league_name = store.Names[league][0].view();
  for (std::size_t i = 0; i < league_name.size(); ++i) {
    text += i == 0 ? league_name[i] : LowerLetter(league_name[i]);
  }
  return text;
}

void DrawFigures(const Season& store, TextConsole& console, int row, int league, int team) {
  const TeamStats& stats = store.Stats[league][team];
  console.MoveCursor(49, row);
  for (const GroupStats* group : {&stats.Home, &stats.Away}) {
    CursorRight(console);
    const std::pair<std::uint8_t, std::uint8_t> cells[] = {
        {group->Won, kWinColour}, {group->Drawn, kDrawColour}, {group->Lost, kLossColour}};
    for (const auto& [counter, attribute] : cells) {
      console.CurrentAttribute = attribute;
      const std::array<char, 5> cell = CellText(group->Played, counter);
      const std::string_view text(cell.data(), cell.size());
      // The last cell of the screen is put directly: writing it through the cursor would
      // scroll the whole screen up one row.
      if (row == TextConsole::kRows && group == &stats.Away && attribute == kLossColour) {
        console.WriteText(text.substr(0, 4));
        PutCell(console, kLastColumn, row, static_cast<std::uint8_t>(text[4]), attribute);
      } else {
        console.WriteText(text);
      }
    }
  }
}

// Walks the same 4-aligned groups that the statistics counted, so the mark is taken from them.
void MarkLastResult(const Season& store, TextConsole& console, int row, int league, int team) {
  const LeagueGroups groups(store, league);
  const int count = groups.count();
  if (count < 2) return;
  const char letter = store.TeamLetters[league][static_cast<std::size_t>(team - 1)];
  for (const MatchGroup g : groups.Backward(1 + (count - 2) / 4 * 4)) {
    const bool home = NamesTeamLetter(static_cast<char>(g.home), letter);
    if (!home && !NamesTeamLetter(static_cast<char>(g.away), letter)) continue;
    // The score characters are compared as they stand.
    int column;
    switch (HomeOutcome(g.home_score, g.away_score)) {
      case Outcome::kWin:
        column = home ? 51 : 77;
        break;
      case Outcome::kDraw:
        column = home ? 56 : 72;
        break;
      default:
        column = home ? 61 : 67;
        break;
    }
    for (int c = column; c < column + 4; ++c) console.SetCellAttribute(c, row, kMarkColour);
    return;
  }
}

void DrawRankingRow(const Season& store, TextConsole& console, int row, const RankingKey& key) {
  const int league = KeyLeague(key), team = KeyTeam(key);
  console.CurrentAttribute = kTextColour;
  console.MoveCursor(kTextColumn, row);
  // Text beyond the last column is cut; written through the cursor it would wrap, and on the
  // last row scroll. Column 80 is put directly for the same reason.
  const std::string text = RowText(store, league, team);
  const std::size_t room = kLastColumn - kTextColumn;
  console.WriteGlyphs(std::string_view(text).substr(0, room));
  if (text.size() > room)
    PutCell(console, kLastColumn, row, static_cast<std::uint8_t>(text[room]), kTextColour);
  DrawFigures(store, console, row, league, team);
  MarkLastResult(store, console, row, league, team);
}

}  // namespace

void DrawRankingList(const Season& store, TextConsole& console, const Ranking& ranking) {
  if (ranking.count < kMinRankedTeams) return;
  for (int row = 1; row <= kListRows; ++row) {
    DrawRankingRow(store, console, row, ranking.at(row));
  }
  console.MoveCursor(2, kListRows);
  console.SetCellAttribute(2, kListRows, kHiddenColour);
}

ReportResult DrawRanking(const Season& store, TextConsole& console, const std::string& directory,
                         bool write_report) {
  const Ranking ranking = RankTeams(store);
  DrawRankingList(store, console, ranking);
  if (!write_report) {
    ReportResult skipped;
    skipped.status = ReportStatus::kSkipped;
    skipped.path = directory + "/" + InfoReportName(store);
    return skipped;
  }
  // The report's failure is the caller's to tell: on screen nothing else is affected.
  return WriteInfoReport(store, ranking, directory);
}
