#include "import/league_split.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "season/season.h"

namespace {

// One conference's division in the seasons from `first` to `last` (the years they end in),
// its clubs by their names in the NHL register. A season with no conferences has "" there.
struct Division {
  int first, last;
  std::string_view conference, division, clubs;  // clubs: "|" between names
};

constexpr std::string_view kAtlantic93 =
    "Florida Panthers|New Jersey Devils|New York Islanders|New York Rangers|Philadelphia "
    "Flyers|Tampa Bay Lightning|Washington Capitals";
constexpr std::string_view kNortheast93 =
    "Boston Bruins|Buffalo Sabres|Carolina Hurricanes|Montreal Canadiens|Ottawa "
    "Senators|Pittsburgh Penguins";
constexpr std::string_view kCentral93 =
    "Chicago Blackhawks|Dallas Stars|Detroit Red Wings|St. Louis Blues|Toronto Maple "
    "Leafs|Winnipeg Jets|Arizona Coyotes";
constexpr std::string_view kPacific93 =
    "Anaheim Ducks|Calgary Flames|Edmonton Oilers|Los Angeles Kings|San Jose Sharks|Vancouver "
    "Canucks";
constexpr std::string_view kAtlantic13 =
    "Boston Bruins|Buffalo Sabres|Detroit Red Wings|Florida Panthers|Montreal "
    "Canadiens|Ottawa Senators|Tampa Bay Lightning|Toronto Maple Leafs";
constexpr std::string_view kMetropolitan13 =
    "Carolina Hurricanes|Columbus Blue Jackets|New Jersey Devils|New York Islanders|New York "
    "Rangers|Philadelphia Flyers|Pittsburgh Penguins|Washington Capitals";

// The NHL's alignment since 1993/94. Old names are the register's: the Hartford Whalers are
// the Carolina Hurricanes' club, the Quebec Nordiques the Avalanche's, the Atlanta Thrashers
// (and the Winnipeg Jets of before 1996) the Jets', the Phoenix Coyotes the Arizona club's.
constexpr std::array<Division, 29> kNhl = {{
    {1994, 1998, "East", "Atlantic", kAtlantic93},
    {1994, 1995, "East", "Northeast", "Colorado Avalanche"},
    {1994, 1998, "East", "Northeast", kNortheast93},
    {1994, 1998, "West", "Central", kCentral93},
    {1994, 1998, "West", "Pacific", kPacific93},
    {1996, 1998, "West", "Pacific", "Colorado Avalanche"},
    {1999, 2013, "East", "Atlantic",
     "New Jersey Devils|New York Islanders|New York Rangers|Philadelphia Flyers|Pittsburgh "
     "Penguins"},
    {1999, 2013, "East", "Northeast",
     "Boston Bruins|Buffalo Sabres|Montreal Canadiens|Ottawa Senators|Toronto Maple Leafs"},
    {1999, 2013, "East", "Southeast",
     "Carolina Hurricanes|Florida Panthers|Tampa Bay Lightning|Washington Capitals|Winnipeg "
     "Jets"},
    {1999, 2013, "West", "Central",
     "Chicago Blackhawks|Columbus Blue Jackets|Detroit Red Wings|Nashville Predators|St. "
     "Louis Blues"},
    {1999, 2013, "West", "Northwest",
     "Calgary Flames|Colorado Avalanche|Edmonton Oilers|Minnesota Wild|Vancouver Canucks"},
    {1999, 2013, "West", "Pacific",
     "Anaheim Ducks|Dallas Stars|Los Angeles Kings|Arizona Coyotes|San Jose Sharks"},
    {2014, 2020, "East", "Atlantic", kAtlantic13},
    {2014, 2020, "East", "Metropolitan", kMetropolitan13},
    {2014, 2020, "West", "Central",
     "Chicago Blackhawks|Colorado Avalanche|Dallas Stars|Minnesota Wild|Nashville "
     "Predators|St. Louis Blues|Winnipeg Jets"},
    {2014, 2020, "West", "Pacific",
     "Anaheim Ducks|Arizona Coyotes|Calgary Flames|Edmonton Oilers|Los Angeles Kings|San Jose "
     "Sharks|Vancouver Canucks|Vegas Golden Knights"},
    // 2020/21: four divisions and no conferences; every game was within a division.
    {2021, 2021, "", "North",
     "Calgary Flames|Edmonton Oilers|Montreal Canadiens|Ottawa Senators|Toronto Maple "
     "Leafs|Vancouver Canucks|Winnipeg Jets"},
    {2021, 2021, "", "East",
     "Boston Bruins|Buffalo Sabres|New Jersey Devils|New York Islanders|New York "
     "Rangers|Philadelphia Flyers|Pittsburgh Penguins|Washington Capitals"},
    {2021, 2021, "", "Central",
     "Carolina Hurricanes|Chicago Blackhawks|Columbus Blue Jackets|Dallas Stars|Detroit Red "
     "Wings|Florida Panthers|Nashville Predators|Tampa Bay Lightning"},
    {2021, 2021, "", "West",
     "Anaheim Ducks|Arizona Coyotes|Colorado Avalanche|Los Angeles Kings|Minnesota Wild|San "
     "Jose Sharks|St. Louis Blues|Vegas Golden Knights"},
    {2022, 2155, "East", "Atlantic", kAtlantic13},
    {2022, 2155, "East", "Metropolitan", kMetropolitan13},
    {2022, 2024, "West", "Central", "Arizona Coyotes"},
    {2025, 2155, "West", "Central", "Utah Mammoth"},
    {2022, 2155, "West", "Central",
     "Chicago Blackhawks|Colorado Avalanche|Dallas Stars|Minnesota Wild|Nashville "
     "Predators|St. Louis Blues|Winnipeg Jets"},
    {2022, 2155, "West", "Pacific",
     "Anaheim Ducks|Calgary Flames|Edmonton Oilers|Los Angeles Kings|San Jose Sharks|Seattle "
     "Kraken|Vancouver Canucks|Vegas Golden Knights"},
}};

bool Lists(std::string_view clubs, std::string_view name) {
  for (std::size_t start = 0; start <= clubs.size();) {
    std::size_t bar = clubs.find('|', start);
    if (bar == std::string_view::npos) bar = clubs.size();
    if (clubs.substr(start, bar - start) == name) return true;
    start = bar + 1;
  }
  return false;
}

const Division* DivisionOf(std::string_view club, int year) {
  for (const Division& d : kNhl) {
    if (year >= d.first && year <= d.last && Lists(d.clubs, club)) return &d;
  }
  return nullptr;
}

}  // namespace

std::vector<LeaguePart> SplitLargeLeague(SourceLeague league, const SeasonYears& season,
                                         const ClubRegister& clubs) {
  // Teams as the season file will count them: spellings of one club are one team.
  std::vector<std::string> key_of(league.teams.size());
  std::vector<int> club_of(league.teams.size(), -1);
  std::set<std::string> keys;
  for (std::size_t t = 0; t < league.teams.size(); ++t) {
    club_of[t] = league.teams[t].size() <= 100 ? clubs.Find(league.teams[t], "nhl").club : -1;
    key_of[t] = club_of[t] >= 0 ? "club:" + std::to_string(club_of[t]) : "name:" + league.teams[t];
    keys.insert(key_of[t]);
  }
  if (keys.size() <= static_cast<std::size_t>(kMaxTeams)) return {{std::move(league), ""}};

  const std::string too_many =
      std::to_string(keys.size()) + " teams, more than the 24 of a season file's league";
  std::vector<const Division*> division_of(league.teams.size(), nullptr);
  std::vector<std::string> unplaced;
  for (std::size_t t = 0; t < league.teams.size(); ++t) {
    if (club_of[t] >= 0) {
      division_of[t] = DivisionOf(clubs.name(club_of[t]), season.last);
    }
    if (division_of[t] == nullptr) unplaced.push_back(league.teams[t]);
  }
  if (unplaced.size() == league.teams.size()) {
    throw ImportError(SourceLabel(league), 0,
                      too_many +
                          ", and the register knows no conferences or divisions of its clubs; "
                          "keep a part with --where COL=VALUE (a conference or division "
                          "column), or give each part a file of its own");
  }
  if (!unplaced.empty()) {
    std::string names;
    for (std::size_t i = 0; i < unplaced.size() && i < 3; ++i) {
      names += (i ? ", " : "") + std::string("\"") + unplaced[i] + "\"";
    }
    if (unplaced.size() > 3) names += " and " + std::to_string(unplaced.size() - 3) + " more";
    throw ImportError(SourceLabel(league), 0,
                      too_many + "; it would be split by the register's conferences of " +
                          SeasonText(season) + ", which do not place " + names +
                          "; keep a part with --where COL=VALUE, or give each part a file of "
                          "its own");
  }

  // By conference, unless one would still be too large (or the season has none).
  const auto part_name = [&](std::size_t t, bool by_division) {
    const Division& d = *division_of[t];
    return std::string(by_division || d.conference.empty() ? d.division : d.conference);
  };
  bool by_division = false;
  for (const bool divisions : {false, true}) {
    std::map<std::string, std::set<std::string>> teams_of;
    for (std::size_t t = 0; t < league.teams.size(); ++t) {
      teams_of[part_name(t, divisions)].insert(key_of[t]);
    }
    by_division = divisions;
    if (std::all_of(teams_of.begin(), teams_of.end(), [](const auto& part) {
          return part.second.size() <= static_cast<std::size_t>(kMaxTeams);
        })) {
      break;
    }
  }
  std::map<std::string, std::size_t> part_of_name;
  std::vector<LeaguePart> parts;
  std::size_t between = 0;
  for (const SourceMatch& m : league.matches) {
    const std::string home = part_name(m.home, by_division);
    if (home != part_name(m.away, by_division)) {
      ++between;
      continue;
    }
    const auto [it, fresh] = part_of_name.emplace(home, parts.size());
    if (fresh) {
      // Everything of the league but its matches: the teams and odds keep their numbers.
      LeaguePart part;
      part.league = league;
      part.league.matches.clear();
      part.league.fixtures.clear();
      part.league.left_out.clear();
      part.suffix = home;
      parts.push_back(std::move(part));
    }
    parts[it->second].league.matches.push_back(m);
  }
  // A fixture goes with its part; one between the parts is left out, as its games are.
  for (const SourceMatch& m : league.fixtures) {
    const std::string home = part_name(m.home, by_division);
    const auto it = part_of_name.find(home);
    if (home == part_name(m.away, by_division) && it != part_of_name.end()) {
      parts[it->second].league.fixtures.push_back(m);
    }
  }
  // Parts in the order of the alignment (East before West), as the bundled seasons have them.
  std::sort(parts.begin(), parts.end(),
            [](const LeaguePart& a, const LeaguePart& b) { return a.suffix < b.suffix; });
  if (parts.empty()) throw ImportError(SourceLabel(league), 0, "no game within a conference");
  parts[0].league.left_out = league.left_out;
  // A season without conferences (2020/21) is split by its divisions, too.
  const bool divisions = by_division || division_of[0]->conference.empty();
  parts[0].league.left_out.push_back(
      (between == 0 ? std::string("no game") : CountOf(between, "game", "games")) +
      " between the " + (divisions ? "divisions" : "conferences") + " (a league of " +
      std::to_string(keys.size()) + " teams is split into " + std::to_string(parts.size()) + ")");
  return parts;
}
