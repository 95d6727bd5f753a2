// What the season site shows, gathered in one walk over a directory's season files: per season
// and league every team's records, form and place, the rounds with their draws and the counted
// matches; across seasons the archive, whose keys make a club one page whatever a season calls it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "season/season.h"
#include "stats/club_register.h"
#include "stats/market_odds.h"
#include "stats/match_rows.h"
#include "stats/points_rule.h"
#include "stats/season_history.h"
#include "stats/standings.h"

struct SiteTeam {
  char letter = 'a';
  std::string name, short_name;  // UTF-8, as the season writes them
  std::string key;               // the team across seasons (SeasonTeam::key)
  std::string form;  // "2" win, "1" draw, "0" loss, "o" overtime loss where the rule has them
};

// The three tables of a league: every match, home matches, away matches.
enum class SiteVenue { kAll = 0, kHome = 1, kAway = 2 };

// One round: a run of result lines with the same prefix.
struct SiteRound {
  std::string label;  // UTF-8 of the prefix
  int matches = 0, draws = 0;
};

struct SiteLeague {
  int number = 0;                      // in its season, from 1
  std::string name;                    // UTF-8
  std::vector<SiteTeam> teams;         // team t at index t - 1
  std::vector<StandingRow> tables[3];  // by SiteVenue, in table order
  std::vector<SiteRound> rounds;
  std::vector<MatchRow> matches;
  // The bookmakers' prices of each match where the season's match archive has them (filled by
  // the caller that reads archives; empty without one), and whose prices they are.
  std::vector<std::optional<MarketPrices>> market;
  std::string market_source;
  PointsRule rule;     // the season's, resolved from the era table unless one was given
  std::string source;  // where an era rule comes from ("GER from 1995/96"); empty otherwise
  // The total table's row of team t (from 1).
  const StandingRow& Standing(int team) const;
};

struct SiteSeason {
  int year = 0;
  char sport = 'F';
  std::vector<SiteLeague> leagues;
};

struct SiteData {
  std::vector<SiteSeason> seasons;  // oldest first, the same seasons as archive.seasons
  SeasonArchive archive;            // teams indexed against the register
};

// Which seasons the site takes: every one, or those of the years given.
struct SiteChoice {
  std::vector<int> years;       // empty: every season of the directory
  PointsRule rule = EraRule();  // each league by its rule of the season's time
  static PointsRule EraRule() {
    PointsRule era;
    era.era = true;
    return era;
  }
};

// Every Year<yyyy>.txt of `directory` that the choice takes, loaded as the program loads it; a
// file that does not load goes into archive.faults and is left out.
SiteData LoadSiteData(const std::string& directory, const ClubRegister* clubs,
                      const SiteChoice& choice);

// One season from its bytes, loaded into `store`, added to `data`; false, with the refusal,
// when they do not validate. Then, once every season is in, the teams across seasons.
bool AddSiteSeason(SiteData& data, SeasonLoader& loader, int year, std::string bytes,
                   const SiteChoice& choice, std::string& refusal);
void IndexSiteTeams(SiteData& data, const ClubRegister* clubs);

// The league's figures from a loaded and counted season (exposed for the tests).
SiteLeague SiteLeagueOf(const Season& store, int league, int year, const PointsRule& rule);
