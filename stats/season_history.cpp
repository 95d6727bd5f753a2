#include "stats/season_history.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "console/program_exit.h"
#include "console/screen_text.h"
#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "season/league_results.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"
#include "stats/league_order.h"
#include "stats/season_load.h"
#include "stats/team_stats.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The groups the records count, as they read them, where both letters name teams.
std::vector<SeasonMatch> CountedMatches(SeasonStore& store, int league) {
  LoadLeagueResults(store, league);
  std::vector<SeasonMatch> matches;
  ForEachCountedMatch(store, league, RecordsTeamLookup(store, league), [&](const CountedMatch& m) {
    if (m.home == 0 || m.away == 0) return;
    matches.push_back({m.home, m.away, static_cast<int>(m.home_goals),
                       static_cast<int>(m.away_goals), m.extra, m.home_outcome});
  });
  return matches;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& ch : folded) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return folded;
}

}  // namespace

ClubName ClubNameOf(std::string_view stored_name) {
  const std::size_t semicolon = stored_name.find(';');
  if (semicolon == std::string_view::npos) return {std::string(Trimmed(stored_name)), {}};
  const std::string_view short_name = Trimmed(stored_name.substr(0, semicolon));
  const std::string_view full = Trimmed(stored_name.substr(semicolon + 1));
  // "Name;" has no full name: the short one is all there is.
  return {std::string(full.empty() ? short_name : full), std::string(short_name)};
}

bool ArchiveSeason(SeasonStore& store, int year, std::string bytes, ArchivedSeason& season,
                   std::string& refusal) {
  // Validation refuses through the error box; on a scripted console that is only a throw.
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store.CurrentYear.assign(std::to_string(year));
  try {
    LoadSeasonBytes(store, console, std::move(bytes));
  } catch (const ProgramExit& exit) {
    refusal = exit.detail;  // "file:line:column: reason"
    if (refusal.empty()) refusal = SeasonFileName(std::to_string(year)) + ": " + exit.message;
    return false;
  }

  season.year = year;
  season.leagues.clear();
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    SeasonLeague& league = season.leagues.emplace_back();
    league.name = std::string(store.Names[l][0].view());
    const int n = std::min<int>(store.TeamCount[l], kMaxTeams);
    league.teams.resize(static_cast<std::size_t>(n));
    for (int t = 1; t <= n; ++t) {
      SeasonTeam& team = league.teams[static_cast<std::size_t>(t - 1)];
      team.name = ClubNameOf(store.Names[l][t].view());
      team.total = store.Stats[l][t].Total;
    }
    const std::vector<int> order = LeagueTableOrder(store, l);
    for (std::size_t i = 0; i < order.size(); ++i) {
      league.teams[static_cast<std::size_t>(order[i] - 1)].position = static_cast<int>(i + 1);
    }
    league.matches = CountedMatches(store, l);
  }
  CloseSeasonFile(store);
  return true;
}

SeasonArchive LoadSeasonArchive(const std::string& directory) {
  SeasonArchive archive;
  auto store = std::make_unique<SeasonStore>();  // large: off the stack, one for every file
  // Names in byte order are the years in order: every name has the same four-digit form.
  for (const std::string& name : ListSeasonFiles(directory)) {
    const int year = YearOfName(name);
    if (year < 0) continue;
    std::string bytes;
    if (!ReadWholeFile(directory + "/" + name, bytes)) {
      archive.faults.push_back({name, name + ": " + ReadFailureReason(directory + "/" + name)});
      continue;
    }
    ArchivedSeason season;
    std::string refusal;
    if (ArchiveSeason(*store, year, std::move(bytes), season, refusal)) {
      archive.seasons.push_back(std::move(season));
    } else {
      archive.faults.push_back({name, refusal});
    }
  }
  return archive;
}

TeamChoice ChooseTeam(const SeasonArchive& archive, std::string_view query) {
  // Per entry the folded UTF-8 forms it answers to: the entry and every short name it had.
  // A club is named alike in most seasons, so each spelling is converted once.
  std::set<std::pair<std::string_view, std::string_view>> spellings;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      for (const SeasonTeam& team : league.teams) {
        spellings.emplace(team.name.entry, team.name.short_name);
      }
    }
  }
  std::map<std::string_view, std::set<std::string>> forms;
  for (const auto& [entry, short_name] : spellings) {
    std::set<std::string>& known = forms[entry];
    known.insert(Folded(GlyphsAsUtf8(entry)));
    if (!short_name.empty()) known.insert(Folded(GlyphsAsUtf8(short_name)));
  }
  const std::string wanted = Folded(query);
  TeamChoice exact, part;
  for (const auto& [entry, known] : forms) {
    if (known.contains(wanted)) exact.entries.emplace_back(entry);
    if (std::any_of(known.begin(), known.end(), [&](const std::string& form) {
          return form.find(wanted) != std::string::npos;
        })) {
      part.entries.emplace_back(entry);
    }
  }
  return exact.entries.empty() ? part : exact;
}

void RecordSum::Add(const GroupStats& g) {
  played += g.Played;
  won += g.Won;
  drawn += g.Drawn;
  lost += g.Lost;
  goals_for += g.GoalsFor;
  goals_against += g.GoalsAgainst;
  points += g.Points;
}

TeamHistory HistoryOf(const SeasonArchive& archive, std::string_view entry) {
  TeamHistory history;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      for (const SeasonTeam& team : league.teams) {
        if (team.name.entry != entry) continue;
        history.rows.push_back({season.year, league.name, team.position,
                                static_cast<int>(league.teams.size()), team.total});
        history.total.Add(team.total);
      }
    }
  }
  return history;
}

HeadToHead MeetingsOf(const SeasonArchive& archive, std::string_view first,
                      std::string_view second) {
  HeadToHead result;
  if (first == second) return result;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      // Which of the pair each team is, 0 or 1, -1 for neither: names compared once a league.
      std::array<int, kMaxTeams + 1> side_of;
      side_of.fill(-1);
      bool second_plays = false;
      for (std::size_t t = 0; t < league.teams.size() && t < kMaxTeams; ++t) {
        const std::string& entry = league.teams[t].name.entry;
        side_of[t + 1] = entry == first ? 0 : entry == second ? 1 : -1;
        second_plays |= side_of[t + 1] == 1;
      }
      if (!second_plays) continue;
      for (const SeasonMatch& match : league.matches) {
        const int home = side_of[match.home], away = side_of[match.away];
        if (home < 0 || away < 0 || home == away) continue;
        result.matches.push_back({season.year, league.name, home == 0, match.home_goals,
                                  match.away_goals, match.extra, match.home_outcome});
        for (MeetingSum* sum : {&result.all, home == 0 ? &result.home : &result.away}) {
          ++sum->matches;
          sum->goals[home] += match.home_goals;
          sum->goals[away] += match.away_goals;
          if (match.home_outcome == Outcome::kDraw) ++sum->drawn;
          if (match.home_outcome == Outcome::kWin) ++sum->won[home];
          if (match.home_outcome == Outcome::kLoss) ++sum->won[away];
        }
      }
    }
  }
  return result;
}
