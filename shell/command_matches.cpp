#include "shell/command_matches.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "console/screen_text.h"
#include "screens/league_overview.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/command_history.h"
#include "shell/match_archive_files.h"
#include "shell/output_writer.h"
#include "shell/season_command.h"
#include "shell/text_chart.h"
#include "stats/match_rows.h"
#include "stats/name_fold.h"
#include "stats/points_era.h"
#include "stats/season_history.h"

namespace {

constexpr const char* kMatchesDetails =
    "One row per match the records count (before the end marker), in file order:\n"
    "year, season, league, round (the result line's prefix), order, both teams'\n"
    "names, short names, clubs and letters, goals as counted, the regulation score,\n"
    "extra, outcome and points. A file that does not validate is named on standard\n"
    "error and left out (exit status 1). Where a season has a match archive\n"
    "(Year<yyyy>.matches.csv, written by import), rows go by date and carry its date,\n"
    "kick-off, matchday, half-time score and odds; --from and --to keep the matches\n"
    "of those days.";

// A season's rows beside the few facts of it that name them. The rows and the archive are
// held for one season at a time: the first pass over the files keeps only what the output's
// columns and checks need, and the second reads each season again as it is written.
struct LoadedSeasonRows {
  std::vector<MatchRow> rows;
  std::vector<std::string> letters;  // per league, its teams' letters
  MatchArchive archive;              // the rows of its match archive that fit, if it has one
  bool has_archive = false;
  std::vector<std::optional<std::size_t>> odds_columns;  // each odds column shown, in `archive`
  std::vector<std::string> odds_codes;                   // its archive's odds columns
  std::vector<bool> league_has_rows;                     // per league, from 1 (index 0 unused)
};

// A loaded and counted season's rows and the match archive beside it.
void ReadRows(const std::string& directory, int year, const Season& store, LoadedSeasonRows& rows,
              std::vector<std::string>& notes) {
  rows.rows = SeasonMatchRows(store);
  rows.archive = ArchiveBeside(directory, year, rows.rows, notes, &rows.has_archive);
}

// The seasons the options choose, each archived beside what its rows need; false when the one
// season asked for has no file.
bool LoadChosen(const std::string& directory, const MatchesOptions& options, SeasonArchive& archive,
                std::vector<LoadedSeasonRows>& loaded, std::ostream& err) {
  std::vector<std::string> names = ListSeasonFiles(directory);
  if (!options.year.empty()) {
    const std::string wanted = Year::Parse(options.year)->FileName();
    if (std::find(names.begin(), names.end(), wanted) == names.end()) {
      err << "leaguestats matches: no season file " << wanted << " in this directory; "
          << SeasonsHere(names) << "\n";
      return false;
    }
    names = {wanted};
  } else if (!options.all && !names.empty()) {
    names = {names.back()};  // names in byte order are the years in order
  }
  SeasonLoader loader;  // one store for every file
  for (const std::string& name : names) {
    const std::optional<Year> of_name = Year::OfFileName(name);
    if (!of_name) continue;
    const int year = of_name->value();
    std::string bytes;
    const std::string path = directory + "/" + name;
    if (!ReadWholeFile(path, bytes)) {
      archive.faults.push_back({name, name + ": " + ReadFailureReason(path)});
      continue;
    }
    ArchivedSeason season;
    std::string refusal;
    const Season* const store =
        ArchiveSeason(loader, year, std::move(bytes), season, refusal, ArchiveMatches::kLeaveOut);
    if (store == nullptr) {
      archive.faults.push_back({name, refusal});
      continue;
    }
    LoadedSeasonRows& rows = loaded.emplace_back();
    // What the columns need of the archive is in its header; the rows are read in their turn.
    rows.rows = SeasonMatchRows(*store);
    rows.odds_codes = ArchiveOddsCodes(directory, year, rows.has_archive);
    for (int l = 1; l <= store->LeagueCount && l <= kMaxLeagues; ++l) {
      rows.letters.emplace_back(store->TeamLetters[l].view());
    }
    rows.league_has_rows.assign(static_cast<std::size_t>(kMaxLeagues) + 1, false);
    for (const MatchRow& row : rows.rows) {
      if (row.league >= 1 && row.league <= kMaxLeagues) {
        rows.league_has_rows[static_cast<std::size_t>(row.league)] = true;
      }
    }
    rows.rows = std::vector<MatchRow>();  // its memory too, not only its rows
    rows.archive = {};
    archive.seasons.push_back(std::move(season));
  }
  if (archive.seasons.empty() && archive.faults.empty()) {
    err << "leaguestats matches: " << NoSeasonHere() << "\n";
    return false;
  }
  return true;
}

// The season's rows and archive once more, for its turn in the output; false when its file
// no longer loads as it did.
bool ReloadRows(const std::string& directory, int year, SeasonLoader& loader,
                LoadedSeasonRows& rows, std::ostream& err) {
  const std::string name = Year::Counted(year).FileName();
  std::string bytes;
  if (!ReadWholeFile(directory + "/" + name, bytes)) return false;
  ArchivedSeason season;
  std::string refusal;
  const Season* const store =
      ArchiveSeason(loader, year, std::move(bytes), season, refusal, ArchiveMatches::kLeaveOut);
  if (store == nullptr) return false;
  std::vector<std::string> notes;
  ReadRows(directory, year, *store, rows, notes);
  for (const std::string& note : notes) err << note << "\n";
  return true;
}

// One side of a match, as every output names it.
struct Side {
  std::string team, name, short_name, letter;
  Cell club;  // null when the register claims none
  int goals = 0, score = 0;
  long points = 0;
  bool known = false;
};

// The code is from the home side's view: H for a home win, D for a draw and A for whatever
// remains.
const char* OutcomeCode(Outcome home) {
  return home == Outcome::kWin ? "H" : home == Outcome::kDraw ? "D" : "A";
}

Side SideOf(const SeasonArchive& archive, const SeasonLeague& league, const std::string& letters,
            int team, int goals, int score, Outcome outcome, const PointsRule& rule, bool extra,
            int other_goals) {
  Side side;
  side.goals = goals;
  side.score = score;
  side.points = PointsFor(rule, ResultFor(rule, outcome, extra, goals, other_goals));
  if (team < 1 || static_cast<std::size_t>(team) > league.teams.size()) return side;
  const SeasonTeam& t = league.teams[static_cast<std::size_t>(team - 1)];
  const ArchiveTeam* known = TeamOfKey(archive, t.key);
  side.known = true;
  side.name = GlyphsAsUtf8(t.name.entry);
  side.team = known != nullptr ? known->name : side.name;
  side.short_name = GlyphsAsUtf8(ShownShortName(t.name));
  if (static_cast<std::size_t>(team) <= letters.size()) {
    side.letter = GlyphsAsUtf8(letters.substr(static_cast<std::size_t>(team - 1), 1));
  }
  if (t.club >= 0 && known != nullptr) side.club = known->name;
  return side;
}

// Every column in CSV and JSON alike; a side the league does not list is null.
const Table kMatchRows{"matches",
                       {DataColumn("year"),        DataColumn("season"),
                        DataColumn("league"),      DataColumn("league_letter"),
                        DataColumn("round"),       DataColumn("order"),
                        DataColumn("home"),        DataColumn("away"),
                        DataColumn("home_name"),   DataColumn("home_short_name"),
                        DataColumn("home_club"),   DataColumn("home_letter"),
                        DataColumn("away_name"),   DataColumn("away_short_name"),
                        DataColumn("away_club"),   DataColumn("away_letter"),
                        DataColumn("home_goals"),  DataColumn("away_goals"),
                        DataColumn("home_score"),  DataColumn("away_score"),
                        DataColumn("extra"),       DataColumn("outcome"),
                        DataColumn("home_points"), DataColumn("away_points")},
                       {}};

// A season's rows by date and kick-off where its archive knows them; a row without a date
// stays after every row before it in the file.
std::vector<const MatchRow*> ByDate(const LoadedSeasonRows& season) {
  std::vector<const MatchRow*> rows;
  std::vector<long> when;
  long last = -1;
  for (const MatchRow& row : season.rows) {
    const ArchiveRow* a = season.archive.Find(row.league, row.order);
    rows.push_back(&row);
    if (a != nullptr && a->day >= 0) {
      const long at = static_cast<long>(a->day) * 1440 + std::max(a->minute, 0);
      when.push_back(at);
      last = std::max(last, at);
    } else {
      when.push_back(last);
    }
  }
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return when[a] < when[b]; });
  std::vector<const MatchRow*> sorted;
  for (const std::size_t i : order) sorted.push_back(rows[i]);
  return sorted;
}

// Whether a row's date is inside --from and --to; a row of no known date is not, when either
// is given.
bool InDates(const LoadedSeasonRows& season, const MatchRow& row, const DateRange& range) {
  if (!range.from && !range.to) return true;
  const ArchiveRow* a = season.archive.Find(row.league, row.order);
  if (a == nullptr || a->day < 0) return false;
  return (!range.from || a->day >= *range.from) && (!range.to || a->day <= *range.to);
}

}  // namespace

// A league the option names: its key letter (a, b, ... in file order), else a name that
// holds the option's text, names folded.
bool LeagueChosen(const std::string& wanted, int league, const std::string& name) {
  if (wanted.empty()) return true;
  // One lower-case letter from a to x is taken as a key and never tried as a name. For "c", 'c' -
  // 'a' + 1 is 3, so just the third league passes.
  if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'x') {
    return wanted[0] - 'a' + 1 == league;
  }
  const std::string folded = FoldName(wanted);
  // Text that folds to nothing is refused, since an empty string is found in every name and would
  // choose every league.
  return !folded.empty() && FoldCp437Name(name).find(folded) != std::string::npos;
}

int RunMatches(const std::string& directory, const MatchesOptions& options, std::ostream& output,
               std::ostream& err, const ClubRegister* clubs) {
  SeasonArchive archive;
  std::vector<LoadedSeasonRows> loaded;
  if (!LoadChosen(directory, options, archive, loaded, err)) return 1;
  for (const SeasonFault& fault : archive.faults) {
    err << Printable(fault.message) << " (left out)\n";
  }
  IndexArchiveTeams(archive, clubs);
  std::string entry;
  // A team of other seasons than the one asked for is told where it plays.
  if (!options.team.empty() && !options.year.empty() && !archive.seasons.empty() &&
      ChooseTeam(archive, options.team).entries.empty()) {
    const SeasonArchive every = LoadSeasonArchive(directory, clubs, ArchiveMatches::kLeaveOut);
    const TeamChoice elsewhere = ChooseTeam(every, options.team);
    if (elsewhere.found()) {
      const ArchiveTeam* team = TeamOfKey(every, elsewhere.entries.front());
      err << "leaguestats matches: " << Printable(team->name) << " plays in no league of "
          << Year::Parse(options.year)->FileName() << "; it plays in " << YearsText(team->years)
          << "; try --year " << NearestYear(team->years, Year::Parse(options.year)->value())
          << "\n";
      return 1;
    }
  }
  if (!options.team.empty() && !ResolveTeam(archive, "matches", options.team, entry, err)) {
    return 1;
  }
  const PointsRule rule = options.points.value_or(PointsRule{});
  // Rows are written as they come: a league that names none is refused before the first.
  if (!options.league.empty()) {
    bool league_found = false;
    for (std::size_t s = 0; s < archive.seasons.size() && !league_found; ++s) {
      for (int league = 1; league <= kMaxLeagues && !league_found; ++league) {
        const std::size_t l = static_cast<std::size_t>(league - 1);
        league_found = loaded[s].league_has_rows[static_cast<std::size_t>(league)] &&
                       l < archive.seasons[s].leagues.size() && l < loaded[s].letters.size() &&
                       LeagueChosen(options.league, league, archive.seasons[s].leagues[l].name);
      }
    }
    if (!league_found) {
      err << "leaguestats matches: no league is named '" << Printable(options.league) << "'\n";
      return 1;
    }
  }

  bool any_archive = false;
  std::vector<std::string> odds;
  for (const LoadedSeasonRows& season : loaded) {
    any_archive |= season.has_archive;
    for (const std::string& code : season.odds_codes) {
      if (std::find(odds.begin(), odds.end(), code) == odds.end()) odds.push_back(code);
    }
  }
  Table table = kMatchRows;
  if (any_archive) AddArchiveColumns(table, odds);

  std::vector<DrawRateRow> chart;  // with --chart: one row a round, or a season and league
  std::ostringstream no_rows;      // with --chart the rows are counted, not written
  OutputWriter out(options.chart ? no_rows : output, ParseOutputFormat(options.format),
                   options.bom);
  out.Field("format", "leaguestats-matches");
  out.Field("version", 1);
  out.Field("points_rule", PointsRuleJson(options.points));
  out.Begin(table);
  SeasonLoader loader;  // one store for every file
  for (std::size_t s = 0; s < archive.seasons.size(); ++s) {
    const ArchivedSeason& season = archive.seasons[s];
    if (!ReloadRows(directory, season.year, loader, loaded[s], err)) continue;
    loaded[s].odds_columns = OddsColumnsIn(loaded[s].archive, odds);
    const std::string label = Year::Counted(season.year).Label();
    for (const MatchRow* by_date : ByDate(loaded[s])) {
      const MatchRow& row = *by_date;
      const std::size_t l = static_cast<std::size_t>(row.league - 1);
      if (l >= season.leagues.size() || l >= loaded[s].letters.size()) continue;
      const SeasonLeague& league = season.leagues[l];
      if (!LeagueChosen(options.league, row.league, league.name)) continue;
      if (!InDates(loaded[s], row, options.dates)) continue;
      const PointsRule season_rule = RuleForSeason(rule, league.name, season.year, season.sport);
      const Side home =
          SideOf(archive, league, loaded[s].letters[l], row.home, row.home_goals, row.home_score,
                 row.home_outcome, season_rule, row.extra, row.away_goals);
      const Side away =
          SideOf(archive, league, loaded[s].letters[l], row.away, row.away_goals, row.away_score,
                 Reversed(row.home_outcome), season_rule, row.extra, row.home_goals);
      if (!entry.empty()) {
        const auto plays = [&](int team) {
          return team >= 1 && static_cast<std::size_t>(team) <= league.teams.size() &&
                 league.teams[static_cast<std::size_t>(team - 1)].key == entry;
        };
        if (!plays(row.home) && !plays(row.away)) continue;
      }
      if (options.chart) {
        const std::string what = GlyphsAsUtf8(options.all ? league.name : row.round);
        const std::string shown =
            options.all ? label + " " + what
            : options.league.empty()
                ? std::string(1, static_cast<char>('a' + row.league - 1)) + " " + what
                : what;
        // Rows may come by date: a round's matches are gathered wherever they stand.
        auto bar = std::find_if(chart.begin(), chart.end(),
                                [&](const DrawRateRow& r) { return r.label == shown; });
        if (bar == chart.end()) bar = chart.insert(chart.end(), {shown, 0, 0});
        ++bar->matches;
        bar->draws += row.home_outcome == Outcome::kDraw;
        continue;
      }
      const auto known = [](const Side& side, const std::string& text) {
        return side.known ? Cell(text) : Cell();
      };
      Row cells{season.year,
                label,
                GlyphsAsUtf8(league.name),
                std::string(1, static_cast<char>('a' + row.league - 1)),
                GlyphsAsUtf8(row.round),
                row.order,
                known(home, home.team),
                known(away, away.team),
                known(home, home.name),
                known(home, home.short_name),
                home.club,
                known(home, home.letter),
                known(away, away.name),
                known(away, away.short_name),
                away.club,
                known(away, away.letter),
                home.goals,
                away.goals,
                home.score,
                away.score,
                row.extra,
                OutcomeCode(row.home_outcome),
                home.points,
                away.points};
      if (any_archive) {
        AddArchiveCells(cells, loaded[s].archive, loaded[s].archive.Find(row.league, row.order),
                        loaded[s].odds_columns);
      }
      out.Add(cells);
    }
    loaded[s] = {};  // written: the next season's rows take its place
  }
  out.End();
  if (!out.Finish(err, "leaguestats matches")) return 1;
  if (options.chart &&
      !WriteOutput(output,
                   DrawRateChartText(options.all ? "Draws per match, season by season"
                                                 : "Draws per match, round by round",
                                     chart),
                   err, "leaguestats matches")) {
    return 1;
  }
  return archive.faults.empty() ? 0 : 1;
}

void AddMatchesCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<MatchesOptions>();
  CLI::App* command = AddCommand(
      app, run, "matches",
      [options] {
        return WithClubs("matches", options->clubs_file, [&](const ClubRegister& clubs) {
          return RunMatches(".", *options, std::cout, std::cerr, &clubs);
        });
      },
      kMatchesDetails);
  CLI::Option* year = BindOption(*command, "--year", options->year);
  year->excludes(BindOption(*command, "--all", options->all));
  BindOption(*command, "--league", options->league);
  BindOption(*command, "--team", options->team);
  BindOption(*command, "--format", options->format);
  BindOption(*command, "--chart", options->chart)->excludes("--format");
  AddPointsOption(*command, options->points);
  AddBomOption(*command, options->bom);
  AddClubsOption(*command, options->clubs_file);
  AddDateRangeOptions(*command, options->dates);
}
