/*
 * Converts between season labels, year pairs and match dates. A calendar season carries 0 as its
 * first year, and parsing, printing, comparing and dating all rely on that mark. Dating looks at
 * the month of the first match and the years of the first and last; it always returns a season,
 * and where the dates leave room for doubt it adds a guess or a problem in words, so the caller
 * decides what to do with it.
 */
#include "import/season_of_dates.h"

#include <array>

#include "import/match_date.h"

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string MonthText(int month, int year) {
  return std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(year);
}

std::optional<int> Number(std::string_view digits) {
  // At most four digits, so the value stays within 9999 and cannot overflow; an empty part, as in
  // "2024/", is refused.
  if (digits.empty() || digits.size() > 4 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// No league of one season pauses this long; two calendar seasons do, between them.
constexpr int kSeasonBreak = 75;

}  // namespace

std::optional<SeasonYears> ParseSeason(std::string_view text) {
  // Only the first separator cuts: in "2024-25-1" the tail "25-1" is no number and the label is
  // refused.
  const std::size_t cut = text.find_first_of("/-");
  if (cut == std::string_view::npos) {
    const std::optional<int> year = Number(text);
    if (!year || text.size() != 4) return std::nullopt;
    return SeasonYears{0, *year};
  }
  const std::string_view head = text.substr(0, cut), tail = text.substr(cut + 1);
  std::optional<int> first = Number(head), last = Number(tail);
  if (!first || !last || (head.size() != 4 && head.size() != 2) ||
      (tail.size() != 4 && tail.size() != 2)) {
    return std::nullopt;
  }
  // Two-digit years as football-data.co.uk writes them: 69-99 are 1969-1999.
  if (head.size() == 2) *first += *first >= 69 ? 1900 : 2000;
  // A two-digit end takes the century of the first year, and the next one when it would fall
  // before it: 1999 with "00" gives 0 + 1900 + 100 = 2000, 2012 with "13" gives 2013.
  if (tail.size() == 2) *last += *first / 100 * 100 + (*last < *first % 100 ? 100 : 0);
  if (*last != *first + 1) return std::nullopt;
  return SeasonYears{*first, *last};
}

std::string SeasonText(const SeasonYears& season) {
  if (season.first == 0) return std::to_string(season.last);
  // Pads the last year to two digits: 2008 and 2009 print as 2008/09.
  const std::string last = std::to_string(season.last % 100);
  return std::to_string(season.first) + "/" + (last.size() < 2 ? "0" : "") + last;
}

bool SameSeason(const SeasonYears& asked, const SeasonYears& label) {
  return asked.last == label.last &&
         (asked.first == 0 || label.first == 0 || asked.first == label.first);
}

DatedSeason SeasonOfDays(int first_day, int last_day, int longest_break) {
  const auto [first_year, first_month] = YearMonthOfDay(first_day);
  const auto [last_year, last_month] = YearMonthOfDay(last_day);
  const std::string span =
      first_year == last_year && first_month == last_month
          ? "all in " + MonthText(first_month, first_year)
      : first_year == last_year
          ? "from " + std::string(kMonths[static_cast<std::size_t>(first_month - 1)]) + " to " +
                MonthText(last_month, last_year)
          : "from " + MonthText(first_month, first_year) + " to " +
                MonthText(last_month, last_year);
  DatedSeason dated;
  const bool autumn_start = first_month >= 7;
  // Tested before the month of the start, since matches that reach into a third calendar year fit
  // neither kind of season; the season returned beside the problem is the one ending in the last
  // year.
  if (last_year > first_year + 1) {
    dated.season = {last_year - 1, last_year};
    dated.problem = "its matches run " + span +
                    ", more than one season; give each season its own file, or pick one "
                    "with --season";
    return dated;
  }
  if (autumn_start) {
    dated.season = {first_year, first_year + 1};
    if (last_year == first_year) {
      // Nothing after December yet: a season in progress, or a calendar season that started
      // late. The first is far more common in downloads.
      dated.guess = "its matches run " + span + ": taken as the season " +
                    SeasonText(dated.season) + " in progress; give --season " +
                    std::to_string(first_year) + " if it is the calendar season";
    }
    return dated;
  }
  // From here on the start is in January to June, and the end in the same year or the next.
  if (last_year == first_year) {
    dated.season = {0, first_year};
    return dated;
  }
  dated.season = {first_year, last_year};
  // A spring start that runs into the next year across a break of a whole summer or winter is
  // two calendar seasons, not one.
  if (longest_break >= kSeasonBreak) {
    dated.problem = "its matches run " + span + " with a break of " +
                    std::to_string(longest_break) +
                    " days: two calendar seasons? give each season its own file, or pick one "
                    "with --season";
    return dated;
  }
  dated.guess = "its matches run " + span + ": taken as the season " + SeasonText(dated.season) +
                " after its last match; give --season or --year to choose another";
  return dated;
}
