/*
 * Finds the points rule a league used in a given season from a built-in table of rows, each valid
 * from its starting year on. A lookup takes the first word of the league's name and the latest row
 * that has begun; a league without a row falls back on a rule by sport and year. The same lookup
 * yields the words that tell where a rule came from. The order of the rows, on which this rests,
 * is checked at compile time.
 */
#include "stats/points_era.h"

#include <array>

#include "season/year.h"

namespace {

constexpr PointsRule kTwo{2, 1, 0};
constexpr PointsRule kThree{3, 1, 0};
// NHL: overtime in the regular season from 1983/84 (the loser got nothing), a point for an
// overtime loss from 1999/2000, the shootout and no more ties from 2005/06.
constexpr PointsRule kNhlOvertime{2, 1, 0, false, true, 0};
constexpr PointsRule kNhlOvertimeLoss{2, 1, 0, false, true, 1};

// Sorted by league, then year. A league's first row starts at 1900, the first year a file
// name can carry.
constexpr std::array kEras = {
    EraRow{"AUT", "Austria", 1900, kTwo},
    EraRow{"AUT", "Austria", 1996, kThree},
    EraRow{"BEL", "Belgium", 1900, kTwo},
    EraRow{"BEL", "Belgium", 1996, kThree},
    EraRow{"ENG", "England", 1900, kTwo},
    EraRow{"ENG", "England", 1982, kThree},
    EraRow{"ESP", "Spain", 1900, kTwo},
    EraRow{"ESP", "Spain", 1996, kThree},
    EraRow{"FRA", "France", 1900, kTwo},
    EraRow{"FRA", "France", 1995, kThree},
    EraRow{"GER", "Germany", 1900, kTwo},
    EraRow{"GER", "Germany", 1996, kThree},
    EraRow{"GRE", "Greece", 1900, kTwo},
    EraRow{"GRE", "Greece", 1993, kThree},
    EraRow{"ITA", "Italy", 1900, kTwo},
    EraRow{"ITA", "Italy", 1995, kThree},
    EraRow{"NED", "Netherlands", 1900, kTwo},
    EraRow{"NED", "Netherlands", 1996, kThree},
    EraRow{"NHL", "NHL", 1900, kTwo},
    EraRow{"NHL", "NHL", 1984, kNhlOvertime},
    EraRow{"NHL", "NHL", 2000, kNhlOvertimeLoss},
    EraRow{"NOR", "Norway", 1900, kTwo},
    EraRow{"NOR", "Norway", 1987, kThree},
    EraRow{"POR", "Portugal", 1900, kTwo},
    EraRow{"POR", "Portugal", 1996, kThree},
    EraRow{"SCO", "Scotland", 1900, kTwo},
    EraRow{"SCO", "Scotland", 1995, kThree},
    EraRow{"SUI", "Switzerland", 1900, kTwo},
    EraRow{"SUI", "Switzerland", 1996, kThree},
    EraRow{"SWE", "Sweden", 1900, kTwo},
    EraRow{"SWE", "Sweden", 1990, kThree},
    EraRow{"TUR", "Turkey", 1900, kTwo},
    EraRow{"TUR", "Turkey", 1988, kThree},
};

constexpr bool Sorted() {
  for (std::size_t i = 1; i < kEras.size(); ++i) {
    const EraRow& a = kEras[i - 1];
    const EraRow& b = kEras[i];
    // Years within a league must rise strictly: EraRowOf keeps the last row that fits, so rows out
    // of order would give an older rule.
    if (a.league > b.league || (a.league == b.league && a.from_year >= b.from_year)) return false;
    if (a.league != b.league && b.from_year != 1900) return false;
  }
  // The loop compares neighbours, so the very first row needs its own check.
  return kEras.front().from_year == 1900;
}
static_assert(Sorted());

std::string_view FirstWord(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name.substr(0, name.find(' '));
}

}  // namespace

const EraRow* EraRowOf(std::string_view league_name, int year) {
  const std::string_view league = FirstWord(league_name);
  const EraRow* found = nullptr;
  for (const EraRow& row : kEras) {
    // Later rows overwrite earlier ones: ENG in 1990 fits the rows of 1900 and 1982 and ends with
    // 1982, while 1981 stays with 1900.
    if (row.league == league && row.from_year <= year) found = &row;
  }
  return found;
}

PointsRule EraPointsRule(std::string_view league_name, int year, char sport) {
  // A row decides whatever `sport` is.
  if (const EraRow* row = EraRowOf(league_name, year)) return row->rule;
  if (sport == 'H') return kTwo;
  return year >= 1996 ? kThree : kTwo;
}

PointsRule RuleForSeason(const PointsRule& rule, std::string_view league_name, int year,
                         char sport) {
  // The table's rules and the fallbacks leave `era` false, so resolving a rule twice changes
  // nothing.
  return rule.era ? EraPointsRule(league_name, year, sport) : rule;
}

std::string EraSource(std::string_view league_name, int year, char sport) {
  if (const EraRow* row = EraRowOf(league_name, year)) {
    if (row->from_year == 1900) {
      // The first era is told by its end: GER in 1990 finds the row of 1900, and the next row's
      // 1996 less one gives 1995 as the last season.
      const EraRow* next = row + 1;
      if (next != kEras.end() && next->league == row->league) {
        return std::string(row->league) + " until " + Year::Counted(next->from_year - 1).Label();
      }
    }
    return std::string(row->league) + " from " + Year::Counted(row->from_year).Label();
  }
  if (sport == 'H') return "the program's own for a league not in the table";
  return year >= 1996 ? "every league from 1995/96" : "every league until 1994/95";
}
