// Each season by its league's points rule of the time: three points a win came country by
// country (England 1981/82, Germany 1995/96, ...), and the NHL gave an overtime loss a point
// from 1999/2000. The table is the one place these dates live; docs/points-era.md names the
// sources.
#pragma once

#include <string>
#include <string_view>

#include "stats/points_rule.h"

// The table in a few words, for note lines.
inline constexpr const char* kEraSummary =
    "3 a win: ENG from 1981/82, ITA and FRA 1994/95, GER, ESP, NED, POR, AUT 1995/96; "
    "NHL: an overtime loss 1 point from 1999/00";

// One row of the table: from the season ending in `from_year` on, until the next row of the
// same league.
struct EraRow {
  std::string_view league;  // the first word of a league name: "ENG", "GER", "NHL"
  std::string_view country;
  int from_year;  // the season's year, as its file names it (1982 for 1981/82)
  PointsRule rule;
};

// The rule of `league_name`'s league in the season of `year`; `sport` 'H' or 'F' picks the
// fallback for a league the table does not know (hockey: the program's own; football: three
// points a win from 1995/96, when FIFA made it every league's rule). Never an era rule.
PointsRule EraPointsRule(std::string_view league_name, int year, char sport);
// The rule's row in the table, null for a league it does not know.
const EraRow* EraRowOf(std::string_view league_name, int year);
// A rule as given (fixed or era) for one league of one season: the era resolved, else as it is.
PointsRule RuleForSeason(const PointsRule& rule, std::string_view league_name, int year,
                         char sport);
// "GER from 1995/96", "NHL from 2005/06", "the rule of 1995/96 for every league": where the rule
// of an era-resolved league comes from, for a note line.
std::string EraSource(std::string_view league_name, int year, char sport);
