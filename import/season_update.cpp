/*
 * Decides what writing an imported season over an existing file would do, and builds the merged
 * bytes and archive. CompareWithDisk loads both seasons, pairs the file's leagues with the
 * import's, and compares matches first by club, to tell another season, then as written, to tell a
 * change. It notes where each merged league comes from in a signed list, joins the text blocks in
 * that order and loads the result as a check. MergeArchives needs that same list, so that archive
 * rows carry the league numbers of the merged file.
 */
#include "import/season_update.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "import/match_archive.h"
#include "season/season.h"
#include "stats/match_rows.h"
#include "stats/name_fold.h"
#include "stats/season_load.h"
#include "text/cp437.h"

namespace {

struct LoadedSeason {
  SeasonLoader loader;
  const Season* store = nullptr;  // the loader's; null when refused
  std::string problem;
};

LoadedSeason Load(const std::string& bytes, int year) {
  LoadedSeason loaded;
  const SeasonOrProblem season = loaded.loader.LoadBytes(std::to_string(year), bytes);
  if (season) {
    loaded.store = &*season;
  } else {
    const SeasonProblem& refused = season.problem();
    loaded.problem =
        (refused.line > 0 ? "line " + std::to_string(refused.line) + ": " : "") + refused.reason;
  }
  return loaded;
}

// Slot 0 of a league's names holds the league's own name, so team numbers start at 1; a number out
// of range gives an empty entry.
std::string Entry(const Season& s, int league, int team) {
  return team >= 1 && team <= s.TeamCount[static_cast<std::size_t>(league)]
             ? std::string(
                   s.Names[static_cast<std::size_t>(league)][static_cast<std::size_t>(team)].view())
             : std::string();
}

// A team by its club where the register knows it, so a name written another way (by an
// earlier version, or by hand) is still the same team when telling seasons apart.
std::string LooseKey(const std::string& entry, const ClubRegister& clubs) {
  // An entry is "short;full", or one name that serves as both. The full part is looked up first,
  // and the prefixes keep a club number apart from an unknown name with the same text.
  const std::string short_part = entry.substr(0, entry.find(';'));
  const std::string full_part =
      entry.find(';') == std::string::npos ? short_part : entry.substr(entry.find(';') + 1);
  for (const std::string& part : {full_part, short_part}) {
    const ClubMatch match = clubs.Find(GlyphsAsUtf8(part));
    if (match.found()) return "club:" + std::to_string(match.club);
  }
  return "name:" + FoldCp437Name(short_part);
}

using Match = std::tuple<std::string, std::string, int, int, bool>;

// Teams are compared by name because their numbers follow the alphabet: one more team can shift
// the others. Round and order are not part of a Match, so a match moved to another round is still
// found.
std::vector<Match> Matches(const Season& s, int league, const ClubRegister* loose) {
  std::vector<Match> matches;
  for (const MatchRow& row : LeagueMatchRows(s, league)) {
    std::string home = Entry(s, league, row.home), away = Entry(s, league, row.away);
    if (loose != nullptr) {
      home = LooseKey(home, *loose);
      away = LooseKey(away, *loose);
    }
    matches.emplace_back(std::move(home), std::move(away), row.home_goals, row.away_goals,
                         row.extra);
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

// How many of `old` are in `fresh` (both sorted), and the first that is not.
std::pair<std::size_t, const Match*> Found(const std::vector<Match>& old,
                                           const std::vector<Match>& fresh) {
  // A fresh match is used up by the old one it answers, so duplicates must be there as often: two
  // equal old matches against one fresh give found 1 and the second as missing. The pointer leads
  // into `old`, which must outlive it.
  std::size_t found = 0, j = 0;
  const Match* first_missing = nullptr;
  for (const Match& m : old) {
    while (j < fresh.size() && fresh[j] < m) ++j;
    if (j < fresh.size() && fresh[j] == m) {
      ++found;
      ++j;
    } else if (first_missing == nullptr) {
      first_missing = &m;
    }
  }
  return {found, first_missing};
}

std::string MatchText(const Match& m) {
  return GlyphsAsUtf8(std::get<0>(m).substr(0, std::get<0>(m).find(';'))) + " - " +
         GlyphsAsUtf8(std::get<1>(m).substr(0, std::get<1>(m).find(';'))) + " " +
         std::to_string(std::get<2>(m)) + "-" + std::to_string(std::get<3>(m)) +
         (std::get<4>(m) ? " after regulation" : "");
}

// The new league that is the old league `l`: the one of its name, else the one with most of
// its teams.
int PairedLeague(const Season& old_s, int l, const Season& new_s, const ClubRegister& clubs) {
  const auto name = old_s.Names[static_cast<std::size_t>(l)][0].view();
  for (int n = 1; n <= new_s.LeagueCount; ++n) {
    if (new_s.Names[static_cast<std::size_t>(n)][0].view() == name) return n;
  }
  std::vector<std::string> old_teams;
  for (int t = 1; t <= old_s.TeamCount[static_cast<std::size_t>(l)]; ++t) {
    old_teams.push_back(LooseKey(Entry(old_s, l, t), clubs));
  }
  int best = 0;
  std::size_t best_shared = 0;
  for (int n = 1; n <= new_s.LeagueCount; ++n) {
    std::size_t shared = 0;
    for (int t = 1; t <= new_s.TeamCount[static_cast<std::size_t>(n)]; ++t) {
      const std::string key = LooseKey(Entry(new_s, n, t), clubs);
      shared += static_cast<std::size_t>(std::count(old_teams.begin(), old_teams.end(), key));
    }
    if (shared > best_shared) {
      best = n;
      best_shared = shared;
    }
  }
  // More than half of the old teams must be shared: 11 of 20 pair (22 > 20), 10 do not. An old
  // league without teams can pair by name only.
  return best_shared * 2 > old_teams.size() ? best : 0;
}

// The lines of each league of a season file that loads: lines end at CR (an LF after it
// belongs to the end), the byte 26 ends the file, one blank line between leagues.
std::vector<std::vector<std::string>> LeagueBlocks(const std::string& bytes) {
  std::vector<std::vector<std::string>> blocks(1);
  std::string line;
  std::size_t i = 0;
  const auto end_line = [&] {
    // Only a block with lines is closed, so repeated or leading blank lines make no empty block.
    // Block l - 1 has to be league l, as CompareWithDisk indexes it.
    if (line.empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
    line.clear();
  };
  for (; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    if (bytes[i] == '\r') {
      end_line();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) end_line();
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

}  // namespace

DiskComparison CompareWithDisk(const std::string& old_bytes, const std::string& new_bytes, int year,
                               const ClubRegister& clubs) {
  DiskComparison result;
  const LoadedSeason fresh = Load(new_bytes, year);
  // The new season is the import's own, checked as it was written: it always loads.
  if (fresh.store == nullptr) return result;
  for (int n = 1; n <= fresh.store->LeagueCount; ++n) {
    result.new_matches += static_cast<int>(LeagueMatchRows(*fresh.store, n).size());
  }
  const LoadedSeason old = Load(old_bytes, year);
  if (!old.problem.empty()) {
    result.kind = OnDisk::kUnreadable;
    result.detail = "does not load as a season (" + old.problem + ")";
    return result;
  }
  // Equal bytes keep the default kSame, with `bytes` and `leagues` left empty.
  if (old_bytes == new_bytes) {
    result.old_matches = result.new_matches;
    return result;
  }
  const std::vector<std::vector<std::string>> old_blocks = LeagueBlocks(old_bytes);
  const std::vector<std::vector<std::string>> new_blocks = LeagueBlocks(new_bytes);
  std::vector<bool> brought(static_cast<std::size_t>(fresh.store->LeagueCount) + 1, false);
  result.kind = OnDisk::kGrown;
  for (int l = 1; l <= old.store->LeagueCount; ++l) {
    const std::string league_name =
        GlyphsAsUtf8(old.store->Names[static_cast<std::size_t>(l)][0].view());
    const std::vector<Match> old_matches = Matches(*old.store, l, nullptr);
    result.old_matches += static_cast<int>(old_matches.size());
    int n = PairedLeague(*old.store, l, *fresh.store, clubs);
    // Two old leagues can pair with the same new one; the first takes it and the later one is kept
    // as it is, so no new league is written twice.
    if (n != 0 && brought[static_cast<std::size_t>(n)]) n = 0;
    if (n == 0) {
      // A league this import does not bring stays as the file has it.
      result.leagues.push_back(-l);
      result.kept.push_back(league_name);
      continue;
    }
    brought[static_cast<std::size_t>(n)] = true;
    result.leagues.push_back(n);
    // Another season: most of the old matches are not there even by club.
    const std::vector<Match> loose_old = Matches(*old.store, l, &clubs);
    const auto [loose_found, loose_missing] = Found(loose_old, Matches(*fresh.store, n, &clubs));
    // Exactly half is still the same season: 19 of 38 pass, 18 do not. The loop goes on after this
    // verdict because `leagues` needs an entry for each league of the file, and the verdict
    // replaces a kChanged from an earlier league.
    if (loose_found * 2 < loose_old.size()) {
      result.kind = OnDisk::kOtherSeason;
      result.detail = "only " + std::to_string(loose_found) + " of the " +
                      std::to_string(loose_old.size()) + " matches of its league " + league_name +
                      " are in this import";
      continue;
    }
    if (result.kind != OnDisk::kGrown) continue;
    const bool same_name = old.store->Names[static_cast<std::size_t>(l)][0].view() ==
                           fresh.store->Names[static_cast<std::size_t>(n)][0].view();
    // As written, a respelled team or a corrected score counts as missing; matches only the import
    // has are no change.
    const auto [found, missing] = Found(old_matches, Matches(*fresh.store, n, nullptr));
    if (!same_name) {
      result.kind = OnDisk::kChanged;
      result.detail = "its league " + league_name + " is named " +
                      GlyphsAsUtf8(fresh.store->Names[static_cast<std::size_t>(n)][0].view()) +
                      " in this import";
    } else if (missing != nullptr) {
      result.kind = OnDisk::kChanged;
      result.detail =
          std::to_string(old_matches.size() - found) + " of its " +
          std::to_string(old_matches.size()) + " matches of " + league_name +
          " are not in this import as they are written (the first: " + MatchText(*missing) + ")";
    }
  }
  for (int n = 1; n <= fresh.store->LeagueCount; ++n) {
    if (brought[static_cast<std::size_t>(n)]) continue;
    result.leagues.push_back(n);
    result.added.push_back(GlyphsAsUtf8(fresh.store->Names[static_cast<std::size_t>(n)][0].view()));
  }

  // A positive number picks the import's block, a negative one the file's: -2 takes old_blocks[1].
  // Lines are joined anew with CR LF, so a file with other line ends differs from the result even
  // when its matches do not.
  for (const int from : result.leagues) {
    const std::vector<std::string>& block = from > 0
                                                ? new_blocks[static_cast<std::size_t>(from - 1)]
                                                : old_blocks[static_cast<std::size_t>(-from - 1)];
    if (!result.bytes.empty()) result.bytes += "\r\n";
    for (const std::string& line : block) result.bytes += line + "\r\n";
  }
  // For another season `bytes` stays filled but has not been loaded as a check, and new_matches
  // counts the import alone.
  if (result.kind == OnDisk::kOtherSeason) return result;
  const LoadedSeason merged = Load(result.bytes, year);
  if (!merged.problem.empty()) {
    // The kept leagues do not fit beside the new ones (too many leagues or lines): only the
    // new season can be written, and that loses them.
    result.kind = OnDisk::kChanged;
    result.detail = "its other leagues do not fit beside this import (" + merged.problem + ")";
    result.bytes.clear();
    result.leagues.clear();
    return result;
  }
  result.new_matches = 0;
  for (int n = 1; n <= merged.store->LeagueCount; ++n) {
    result.new_matches += static_cast<int>(LeagueMatchRows(*merged.store, n).size());
  }
  // Reached, for example, when the import brings just some of the file's leagues, unchanged: its
  // own bytes differ from the file's, the merged ones do not.
  if (result.kind == OnDisk::kGrown && result.bytes == old_bytes) result.kind = OnDisk::kSame;
  return result;
}

std::string MergeArchives(const std::string& old_archive, const std::string& new_archive,
                          const std::vector<int>& leagues) {
  std::vector<std::string> notes;  // a companion that does not read gives no rows
  const MatchArchive old =
      old_archive.empty() ? MatchArchive{} : ReadMatchArchive("old", old_archive, notes);
  const MatchArchive fresh =
      new_archive.empty() ? MatchArchive{} : ReadMatchArchive("new", new_archive, notes);
  MatchArchive merged;
  // Codes of the file keep their places and new ones go behind them.
  merged.odds_columns = old.odds_columns;
  for (const std::string& code : fresh.odds_columns) {
    if (!merged.Column(code)) merged.odds_columns.push_back(code);
  }
  // A league's number in the merged file is its place in the list plus 1: with {-1, 1} the file's
  // league 1 stays league 1 and the import's league 1 becomes league 2. An empty list gives no
  // rows at all, so the merge is of no use where CompareWithDisk left `leagues` empty.
  for (std::size_t position = 0; position < leagues.size(); ++position) {
    const int from = leagues[position];
    const MatchArchive& source = from > 0 ? fresh : old;
    const int league = from > 0 ? from : -from;
    // A league's fixtures come from where its rows do: a newer download's replace the old.
    const auto take = [&](const std::vector<ArchiveRow>& rows, bool fixtures,
                          std::vector<ArchiveRow>& to, std::vector<double>& odds) {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].league != league) continue;
        ArchiveRow row = rows[r];
        row.league = static_cast<int>(position) + 1;
        to.push_back(row);
        const double* from = fixtures ? source.FixtureOddsOf(r) : source.OddsOf(r);
        // Each row adds one value per merged column, in column order, since the odds lie in one
        // flat list beside the rows. A column the source lacks gets NaN to keep the width.
        for (const std::string& code : merged.odds_columns) {
          const std::optional<std::size_t> column = source.Column(code);
          odds.push_back(column ? from[*column] : std::numeric_limits<double>::quiet_NaN());
        }
      }
    };
    take(source.rows, false, merged.rows, merged.odds);
    take(source.fixtures, true, merged.fixtures, merged.fixture_odds);
  }
  return WriteMatchArchive(merged);
}
