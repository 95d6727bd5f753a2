// A league of more teams than a season file's league holds (24), split into the parts it
// plays in: its conferences, or its divisions where a conference is still too large, as the
// register's clubs were aligned in that season. Games between the parts are left out.
#pragma once

#include <string>
#include <vector>

#include "import/season_of_dates.h"
#include "import/source_match.h"
#include "stats/club_register.h"

struct LeaguePart {
  SourceLeague league;
  std::string suffix;  // "East", "Atlantic": added to the league's name; "" when not split
};

// The league itself when it has at most 24 teams. Throws ImportError naming the choices when
// nothing says how to split it.
std::vector<LeaguePart> SplitLargeLeague(SourceLeague league, const SeasonYears& season,
                                         const ClubRegister& clubs);
