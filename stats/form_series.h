// A team's outcomes in file order, one character per match: "2" win, "1" draw, "0" loss.
#pragma once

#include <array>

#include "season/season.h"
#include "season/short_text.h"

using FormSeries = ShortText<255>;
// Every team's series of one league, indexed by team number (slot 0 unused).
using LeagueFormSeries = std::array<FormSeries, kMaxTeams + 1>;

// Every team's series of the league in one walk over its groups.
LeagueFormSeries BuildLeagueFormSeries(const Season& store, int league);
// The same into `series`, emptied first: for a caller that reads many leagues with one table.
void BuildLeagueFormSeries(const Season& store, int league, LeagueFormSeries& series);
