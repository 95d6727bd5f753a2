#include "import/league_split.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "nhl_alignment.h"
#include "season/season.h"
#include "season/year.h"
#include "text/text_table.h"

namespace {

// One conference's division in the seasons from `first` to `last` (the years they end in),
// its clubs by their names in the NHL register. A season with no conferences has "" there.
struct Division {
  int first = 0, last = 0;
  std::string_view conference, division, clubs;  // clubs: "," between names
};

constexpr int YearOf(std::string_view text) {
  const std::optional<Year> year = Year::Parse(text);
  if (!year) throw std::invalid_argument("an alignment's season is not a year");
  return year->value();
}

// Each division of the alignment's table once a season range.
template <typename Take>
constexpr void ForEachDivision(std::string_view table, Take take) {
  text_table::ForEachRow(table, [&](std::string_view row) {
    auto [seasons, conference, division, clubs] = text_table::Cells<4>(row);
    if (seasons.empty() || division.empty() || clubs.empty()) {
      throw std::invalid_argument("an alignment's row lacks its seasons, division or clubs");
    }
    while (!seasons.empty()) {
      std::string_view range = text_table::TakeField(seasons, ',');
      const bool through = range.find('-') != std::string_view::npos;
      const int first = YearOf(text_table::TakeField(range, '-'));
      const int last = !through ? first : range.empty() ? Year::kLast : YearOf(range);
      take(Division{first, last, conference, division, clubs});
    }
  });
}

template <std::size_t kCount>
constexpr std::array<Division, kCount> DivisionsOf(std::string_view table) {
  std::array<Division, kCount> divisions{};
  std::size_t n = 0;
  ForEachDivision(table, [&](const Division& d) { divisions[n++] = d; });
  return divisions;
}

constexpr std::size_t DivisionCount(std::string_view table) {
  std::size_t n = 0;
  ForEachDivision(table, [&](const Division&) { ++n; });
  return n;
}

constexpr auto kNhl = DivisionsOf<DivisionCount(kNhlAlignment)>(kNhlAlignment);

const Division* DivisionOf(std::string_view club, int year) {
  for (const Division& d : kNhl) {
    if (year >= d.first && year <= d.last && text_table::ListHolds(d.clubs, club)) return &d;
  }
  return nullptr;
}

}  // namespace

std::vector<LeaguePart> SplitLargeLeague(SourceLeague league, const SeasonYears& season,
                                         const ClubRegister& clubs) {
  // Too few names to be too many teams, however they are counted: no club to look up.
  if (league.teams.size() <= static_cast<std::size_t>(kMaxTeams)) return {{std::move(league), ""}};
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
