#include "site/site_data.h"

#include <algorithm>
#include <memory>

#include "season/season_discovery.h"
#include "season/season_file.h"
#include "season/season_validation.h"
#include "season/team_short_name.h"
#include "stats/form_series.h"
#include "stats/league_order.h"
#include "text/cp437.h"

SiteLeague SiteLeagueOf(const Season& store, int l, const std::optional<PointsRule>& rule) {
  SiteLeague league;
  league.number = l;
  league.name = GlyphsAsUtf8(store.Names[l][0].view());
  league.rule = rule;
  const int n = std::min<int>(store.TeamCount[l], kMaxTeams);
  const auto series = std::make_unique<LeagueFormSeries>(BuildLeagueFormSeries(store, l));
  for (int t = 1; t <= n; ++t) {
    SiteTeam& team = league.teams.emplace_back();
    team.letter = store.TeamLetters[l][static_cast<std::size_t>(t - 1)];
    team.name = GlyphsAsUtf8(ClubNameOf(store.Names[l][t].view()).entry);
    team.short_name = GlyphsAsUtf8(TeamShortName(store, l, t));
    team.stats = store.Stats[l][t];
    team.form = std::string((*series)[static_cast<std::size_t>(t)].view());
    team.points = rule ? RulePoints(*rule, team.stats.Total) : long{team.stats.Total.Points};
  }
  if (rule) {
    const std::vector<int> positions = RulePositions(store, l, *rule);
    for (int t = 1; t <= n; ++t) league.order.push_back(0);
    for (int t = 1; t <= n; ++t) {
      const int p = positions[static_cast<std::size_t>(t)];
      league.teams[static_cast<std::size_t>(t - 1)].position = p;
      if (p >= 1 && p <= n) league.order[static_cast<std::size_t>(p - 1)] = t;
    }
  } else {
    league.order = LeagueTableOrder(store, l);
    for (std::size_t i = 0; i < league.order.size(); ++i) {
      league.teams[static_cast<std::size_t>(league.order[i] - 1)].position =
          static_cast<int>(i + 1);
    }
  }
  league.matches = LeagueMatchRows(store, l);
  for (const MatchRow& row : league.matches) {
    if (league.rounds.empty() || league.rounds.back().label != GlyphsAsUtf8(row.round)) {
      league.rounds.push_back({GlyphsAsUtf8(row.round), 0, 0});
    }
    ++league.rounds.back().matches;
    if (row.home_outcome == Outcome::kDraw) ++league.rounds.back().draws;
  }
  return league;
}

bool AddSiteSeason(SiteData& data, Season& store, int year, std::string bytes,
                   const SiteChoice& choice, std::string& refusal) {
  ArchivedSeason archived;
  if (!ArchiveSeason(store, year, std::move(bytes), archived, refusal)) return false;
  // The store still holds the season just archived: the site's figures come from it.
  SiteSeason& season = data.seasons.emplace_back();
  season.year = year;
  season.sport = store.Sport;
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    season.leagues.push_back(SiteLeagueOf(store, l, choice.rule));
  }
  data.archive.seasons.push_back(std::move(archived));
  return true;
}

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
  auto store = std::make_unique<Season>();  // large: off the stack, one for every file
  for (const std::string& name : ListSeasonFiles(directory)) {
    const int year = YearOfName(name);
    if (year < 0) continue;
    if (!choice.years.empty() &&
        std::find(choice.years.begin(), choice.years.end(), year) == choice.years.end()) {
      continue;
    }
    std::string bytes;
    if (!ReadWholeFile(directory + "/" + name, bytes)) {
      data.archive.faults.push_back(
          {name, name + ": " + ReadFailureReason(directory + "/" + name)});
      continue;
    }
    std::string refusal;
    if (!AddSiteSeason(data, *store, year, std::move(bytes), choice, refusal)) {
      data.archive.faults.push_back({name, refusal});
    }
  }
  IndexSiteTeams(data, clubs);
  return data;
}
