/*
 * Builds the site's data from season files: each file is validated and archived first, and its
 * leagues are then worked out from the store that the loader filled. SiteData keeps two parallel
 * lists, its own seasons and the archive's, and the indexing step relies on equal positions in
 * both. Team keys come last, because they depend on every season being present.
 */
#include "site/site_data.h"

#include <algorithm>
#include <memory>

#include "season/season_discovery.h"
#include "season/season_file.h"
#include "season/season_validation.h"
#include "season/team_short_name.h"
#include "stats/form_series.h"
#include "stats/points_era.h"
#include "text/cp437.h"

// Searches by team number because the table is in order of place, so a team's row can stand
// anywhere in it.
const StandingRow& SiteLeague::Standing(int team) const {
  const std::vector<StandingRow>& total = tables[static_cast<int>(SiteVenue::kAll)];
  for (const StandingRow& row : total) {
    if (row.team == team) return row;
  }
  return total.front();  // every team has its row: a league has at least one team
}

SiteLeague SiteLeagueOf(const Season& store, int l, int year, const PointsRule& rule) {
  SiteLeague league;
  league.number = l;
  league.name = GlyphsAsUtf8(store.Names[l][0].view());
  league.rule = RuleForSeason(rule, store.Names[l][0].view(), year, store.Sport);
  if (rule.era) league.source = EraSource(store.Names[l][0].view(), year, store.Sport);
  const int n = std::min<int>(store.TeamCount[l], kMaxTeams);
  const auto series = std::make_unique<LeagueFormSeries>(BuildLeagueFormSeries(store, l));
  for (int t = 1; t <= n; ++t) {
    SiteTeam& team = league.teams.emplace_back();
    // Letters count teams from 0, while Names[l] holds the league's own name at 0 and team t at t.
    team.letter = store.TeamLetters[l][static_cast<std::size_t>(t - 1)];
    team.name = GlyphsAsUtf8(ClubNameOf(store.Names[l][t].view()).entry);
    team.short_name = GlyphsAsUtf8(TeamShortName(store, l, t));
    team.form = std::string((*series)[static_cast<std::size_t>(t)].view());
  }
  for (const Venue venue : {Venue::kAll, Venue::kHome, Venue::kAway}) {
    // These numbers must match SiteVenue, by which the pages pick a table.
    const int index = venue == Venue::kAll ? 0 : venue == Venue::kHome ? 1 : 2;
    league.tables[index] = ComputeStandings(store, l, {league.rule, venue, 0});
  }
  league.matches = LeagueMatchRows(store, l);
  if (league.rule.overtime) {
    // A game settled after regulation is a win and an overtime loss, as the table counts it.
    for (SiteTeam& team : league.teams) team.form.clear();
    for (const MatchRow& row : league.matches) {
      const bool settled = row.extra && row.home_outcome == Outcome::kDraw;
      const bool home_won = row.home_goals > row.away_goals;
      // Example: a 3-2 home win settled after a level regulation adds '2' to the home side and 'o'
      // to the away side. Other games add the outcome's own number as a digit, so Outcome's values
      // must stay in step with the form codes. Team numbers outside 1..n add nothing.
      const auto add = [&](int t, bool home) {
        if (t < 1 || t > n) return;
        const Outcome outcome = home ? row.home_outcome : Reversed(row.home_outcome);
        league.teams[static_cast<std::size_t>(t - 1)].form +=
            settled ? (home == home_won ? '2' : 'o')
                    : static_cast<char>('0' + static_cast<int>(outcome));
      };
      add(row.home, true);
      add(row.away, false);
    }
  }
  for (const MatchRow& row : league.matches) {
    // A round is a run of equal labels: the same label coming back after another one opens a new
    // round.
    if (league.rounds.empty() || league.rounds.back().label != GlyphsAsUtf8(row.round)) {
      league.rounds.push_back({GlyphsAsUtf8(row.round), 0, 0});
    }
    ++league.rounds.back().matches;
    if (row.home_outcome == Outcome::kDraw) ++league.rounds.back().draws;
  }
  return league;
}

bool AddSiteSeason(SiteData& data, SeasonLoader& loader, int year, std::string bytes,
                   const SiteChoice& choice, std::string& refusal) {
  ArchivedSeason archived;
  // Archiving comes before anything is added to data, so a refused season leaves both season lists
  // as they were and of equal length.
  const Season* const loaded = ArchiveSeason(loader, year, std::move(bytes), archived, refusal);
  if (loaded == nullptr) return false;
  // The site's figures come from the season just archived.
  const Season& store = *loaded;
  SiteSeason& season = data.seasons.emplace_back();
  season.year = year;
  season.sport = store.Sport;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    season.leagues.push_back(SiteLeagueOf(store, l, year, choice.rule));
  }
  data.archive.seasons.push_back(std::move(archived));
  return true;
}

// Call it once all seasons are added. IndexArchiveTeams runs first, then the archive's keys are
// copied over by position: season s, league l, team t.
void IndexSiteTeams(SiteData& data, const ClubRegister* clubs) {
  IndexArchiveTeams(data.archive, clubs);
  for (std::size_t s = 0; s < data.seasons.size(); ++s) {
    for (std::size_t l = 0; l < data.seasons[s].leagues.size(); ++l) {
      SiteLeague& league = data.seasons[s].leagues[l];
      const SeasonLeague& archived = data.archive.seasons[s].leagues[l];
      for (std::size_t t = 0; t < league.teams.size() && t < archived.teams.size(); ++t) {
        league.teams[t].key = archived.teams[t].key;
      }
    }
  }
}

SiteData LoadSiteData(const std::string& directory, const ClubRegister* clubs,
                      const SiteChoice& choice) {
  SiteData data;
  SeasonLoader loader;  // one store for every file
  ReadSeasonFiles(
      directory, data.archive.faults,
      [&](int year) {
        return choice.years.empty() ||
               std::find(choice.years.begin(), choice.years.end(), year) != choice.years.end();
      },
      [&](int year, std::string bytes, std::string& refusal) {
        return AddSiteSeason(data, loader, year, std::move(bytes), choice, refusal);
      });
  IndexSiteTeams(data, clubs);
  return data;
}
