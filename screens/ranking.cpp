#include "screens/ranking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "console/screen_helpers.h"
#include "season/season_loader.h"
#include "season/team_short_name.h"
#include "stats/form_series.h"

namespace {

constexpr int kListRows = 25;
constexpr int kTextColumn = 21;
constexpr int kLastColumn = TextConsole::kColumns;
constexpr std::string_view kNoFigure = "\xC4\xC4\xC4\xC4";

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

std::string RowText(const SeasonStore& store, int league, int team) {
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

void DrawFigures(const SeasonStore& store, TextConsole& console, int row, int league, int team) {
  const TeamStats& stats = store.Stats[league][team];
  console.MoveCursor(49, row);
  for (const GroupStats* group : {&stats.Home, &stats.Away}) {
    CursorRight(console);
    const std::pair<std::uint8_t, std::uint8_t> cells[] = {
        {group->Won, 14}, {group->Drawn, 2}, {group->Lost, 4}};
    for (const auto& [counter, attribute] : cells) {
      console.CurrentAttribute = attribute;
      const std::array<char, 5> cell = CellText(group->Played, counter);
      const std::string_view text(cell.data(), cell.size());
      // The last cell of the screen is put directly: writing it through the cursor would
      // scroll the whole screen up one row.
      if (row == TextConsole::kRows && group == &stats.Away && attribute == 4) {
        console.WriteText(text.substr(0, 4));
        PutCell(console, kLastColumn, row, static_cast<std::uint8_t>(text[4]), attribute);
      } else {
        console.WriteText(text);
      }
    }
  }
}

// Walks the same 4-aligned groups that the statistics counted, so the mark is taken from them.
void MarkLastResult(SeasonStore& store, TextConsole& console, int row, int league, int team) {
  LoadLeagueResults(store, league);
  const int count = store.ResultCount[league];
  if (count < 2) return;
  auto at = [&](int p) { return store.CountedAt(league, p); };
  const char letter = store.TeamLetters[league][static_cast<std::size_t>(team - 1)];
  for (int p = 1 + (count - 2) / 4 * 4; p >= 1; p -= 4) {
    const bool home = LowerLetter(static_cast<char>(at(p))) == letter;
    if (!home && LowerLetter(static_cast<char>(at(p + 1))) != letter) continue;
    const unsigned char home_score = at(p + 2), away_score = at(p + 3);
    int column;
    if (home_score > away_score) {
      column = home ? 51 : 77;
    } else if (home_score == away_score) {
      column = home ? 56 : 72;
    } else {
      column = home ? 61 : 67;
    }
    for (int c = column; c < column + 4; ++c) console.SetCellAttribute(c, row, 112);
    return;
  }
}

void DrawRankingRow(SeasonStore& store, TextConsole& console, int row, const RankingKey& key) {
  const int league = key[4], team = key[5];
  console.CurrentAttribute = 7;
  console.MoveCursor(kTextColumn, row);
  // Text beyond the last column is cut; written through the cursor it would wrap, and on the
  // last row scroll. Column 80 is put directly for the same reason.
  const std::string text = RowText(store, league, team);
  const std::size_t room = kLastColumn - kTextColumn;
  console.WriteGlyphs(std::string_view(text).substr(0, room));
  if (text.size() > room)
    PutCell(console, kLastColumn, row, static_cast<std::uint8_t>(text[room]), 7);
  DrawFigures(store, console, row, league, team);
  MarkLastResult(store, console, row, league, team);
}

void AppendGroupLine(std::string& out, std::string_view label, const GroupStats& g) {
  out += label;
  out += std::to_string(g.Won) + ' ' + std::to_string(g.Drawn) + ' ' + std::to_string(g.Lost) +
         ' ' + std::to_string(g.GoalsFor) + ':' + std::to_string(g.GoalsAgainst) + "\r\n";
}

std::string BuildInfoReport(SeasonStore& store, const RankingKeyTable& keys, int count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * 400);
  for (int k = 1; k <= count; ++k) {
    const RankingKey& key = keys[static_cast<std::size_t>(count - k + 1)];
    const int league = key[4], team = key[5];
    const TeamStats& stats = store.Stats[league][team];
    const std::string position = std::to_string(k);
    out += "\r\n #";
    out.append(position.size() < 3 ? 3 - position.size() : 0, ' ');
    out += position + ' ';
    out += store.Names[league][0].view().substr(0, 3);
    out += " - ";
    out += TeamShortName(store, league, team);
    out += " - " + FormatPointsPercentage(stats.Total.Points, stats.Total.Played) + "%\r\n";
    AppendGroupLine(out, "   doma: ", stats.Home);
    AppendGroupLine(out, "  vonku: ", stats.Away);
    AppendGroupLine(out, " celkom: ", stats.Total);
    out += "  seria: ";
    out += BuildFormSeries(store, league, team).view();
    out += "\r\n";
  }
  return out;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool IsRankedTeam(const TeamStats& stats) {
  return stats.Home.Played != 0 && stats.Away.Played != 0;
}

RankingKey MakeRankingKey(const GroupStats& total, int league, int team) {
  // Total Played can wrap to 0 (or below Points) in a season of over 255 matches; such a
  // team counts as 0 % rather than dividing by zero, and a share above 100 % stays the top.
  int percentage = 0;
  if (total.Played != 0) {
    percentage = (100 * total.Points + total.Played) / (2 * total.Played);
  }
  const int difference = total.GoalsFor - total.GoalsAgainst + 128;
  return {static_cast<std::uint8_t>(std::min(percentage, 255)),
          total.Played,
          static_cast<std::uint8_t>(std::clamp(difference, 0, 255)),
          total.GoalsFor,
          static_cast<std::uint8_t>(league),
          static_cast<std::uint8_t>(team)};
}

void SortRankingKeys(std::span<RankingKey> keys, std::uint16_t first, std::uint16_t last) {
  if (keys.empty()) return;
  int lo = first, hi = std::min<int>(last, static_cast<int>(keys.size()) - 1);
  // The same partitions as a plain recursion into both parts, but only the smaller part is a
  // recursive call and the larger is looped on: sorted keys would otherwise recurse once per
  // key, while this stays within log2 of the count.
  while (lo < hi) {
    const RankingKey pivot = keys[static_cast<std::size_t>(lo)];
    int m = lo;
    for (int i = lo + 1; i <= hi; ++i) {
      if (keys[static_cast<std::size_t>(i)] < pivot) {
        ++m;
        std::swap(keys[static_cast<std::size_t>(m)], keys[static_cast<std::size_t>(i)]);
      }
    }
    std::swap(keys[static_cast<std::size_t>(lo)], keys[static_cast<std::size_t>(m)]);
    if (m - lo < hi - m) {
      if (m - 1 > lo) {
        SortRankingKeys(keys, static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(m - 1));
      }
      lo = m + 1;
    } else {
      if (m + 1 < hi) {
        SortRankingKeys(keys, static_cast<std::uint16_t>(m + 1), static_cast<std::uint16_t>(hi));
      }
      hi = m - 1;
    }
  }
}

std::string FormatPointsPercentage(std::uint8_t points, std::uint8_t played) {
  if (played == 0) return "0.000";
  // Thousandths rounded half up in integers: printf would round the binary value instead.
  const unsigned long thousandths = (100000UL * points + played) / (2UL * played);
  std::string fraction = std::to_string(thousandths % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(thousandths / 1000) + "." + fraction;
}

bool ReplaceFileSafely(const std::string& directory, const std::string& name,
                       std::string_view bytes) {
  const std::string target = directory + "/" + name;
  // A report the user made read-only stays as it is, as it would if it were opened for
  // writing; a symbolic link or a missing file is simply replaced.
  struct stat existing {};
  const bool regular = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  if (regular && ::access(target.c_str(), W_OK) != 0) return false;
  mode_t mode;
  if (regular) {
    mode = existing.st_mode & 0777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string temporary = directory + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

void DrawRanking(SeasonStore& store, TextConsole& console, const std::string& directory,
                 bool write_report) {
  RankingKeyTable keys;
  int count = 0;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      if (IsRankedTeam(store.Stats[l][t])) {
        keys[static_cast<std::size_t>(++count)] = MakeRankingKey(store.Stats[l][t].Total, l, t);
      }
    }
  }
  if (count < kListRows) return;
  SortRankingKeys(keys, 1, static_cast<std::uint16_t>(count));

  for (int row = 1; row <= kListRows; ++row) {
    DrawRankingRow(store, console, row, keys[static_cast<std::size_t>(count - row + 1)]);
  }
  console.MoveCursor(2, kListRows);
  console.SetCellAttribute(2, kListRows, 0);

  if (!write_report) return;
  // Silent on failure: the report is then missing and nothing else is affected.
  ReplaceFileSafely(directory, "Info" + std::string(store.CurrentYear.view()) + ".txt",
                    BuildInfoReport(store, keys, count));
}
