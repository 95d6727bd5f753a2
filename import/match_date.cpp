/*
 * Turns the dates and kick-off times of match sources into days since 1970-01-01 and minutes of
 * the day, and day counts back into calendar dates. The parsers walk a text with one position that
 * small readers move forward, and a date form is accepted only when that position ends at the end
 * of its text. Dates read go through DayNumber, which refuses days the calendar lacks before any
 * arithmetic runs. ParseMatchDate tries the forms in turn and records what went wrong for
 * DateProblemText, where the narrower parsers just return nothing.
 */
#include "import/match_date.h"

#include <array>
#include <cctype>
#include <string>

#include "season/year.h"

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (the well-known civil-day formula).
int CivilToDays(int y, int m, int d) {
  // Years are counted from March, so a leap day comes last and one formula fits the month lengths.
  // 1970-01-01 falls in year 1969: doy is 306, doe 135080, and era 4 gives 584388 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reads an unsigned number of 1 to `max_digits` digits at text[pos]; advances pos.
std::optional<int> Number(std::string_view text, std::size_t& pos, std::size_t max_digits) {
  // The digit limit keeps value from overflowing. A digit past it stays unread, so the caller must
  // check pos to refuse a longer number.
  std::size_t digits = 0;
  int value = 0;
  while (pos < text.size() && digits < max_digits &&
         std::isdigit(static_cast<unsigned char>(text[pos]))) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char ch) {
  if (pos >= text.size() || text[pos] != ch) return false;
  ++pos;
  return true;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

std::optional<int> DayNumber(int year, int month, int day) {
  if (year < Year::kFirst || year > Year::kLast || month < 1 || month > 12 || day < 1)
    return std::nullopt;
  static constexpr std::array<int, 12> kLength = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table gives February 29 days, so the 29th needs its own test: 2024-02-29 passes,
  // 2023-02-29 does not.
  if (day > kLength[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  return CivilToDays(year, month, day);
}

int YearOfDay(int day) {
  return YearMonthOfDay(day).first;
}

std::pair<int, int> YearMonthOfDay(int day) {
  const CivilDate date = CivilDateOfDay(day);
  return {date.year, date.month};
}

CivilDate CivilDateOfDay(int day) {
  // The inverse of CivilToDays.
  const int z = day + 719468;
  // Integer division rounds toward zero; the shift makes a negative z round down, so doe is never
  // negative.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // The leap days are taken out before dividing by 365. Day 0 has doe 135080: (135080 - 92 + 3 -
  // 0) / 365 is 369, which leaves doy 306 and mp 10, so January 1, and the year steps from 1969 to
  // 1970.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2), month, doy - (153 * mp + 2) / 5 + 1};
}

std::optional<int> ParseIsoDate(std::string_view text) {
  std::size_t pos = 0;
  const auto year = Number(text, pos, 4);
  // The year needs all four digits, but a month or day may have one: "2024-5-9" reads.
  // ReadMatchArchive checks the length itself to insist on the padded form.
  if (!year || pos != 4 || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = Number(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = Number(text, pos, 2);
  if (!day || pos != text.size()) return std::nullopt;
  return DayNumber(*year, *month, *day);
}

std::optional<int> ParseScheduleDate(std::string_view text) {
  if (auto iso = ParseIsoDate(text)) return iso;
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::size_t pos = 0;
  // An optional weekday: "Wed, ".
  if (const std::size_t comma = text.find(',');
      comma == 3 && text.size() > 4 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    // The weekday is skipped without being compared with the date. "Oct 7, 2015" has its first
    // comma at index 5, so its month is not taken for a weekday.
    pos = 4;
    SkipSpaces(text, pos);
  }
  int month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    // Only three letters are compared, in this exact case; the rest of the word is skipped
    // unchecked, so "Oct" and "October" both read.
    if (text.substr(pos, 3) == kMonths[m]) month = static_cast<int>(m) + 1;
  }
  if (month == 0) return std::nullopt;
  pos += 3;
  while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) ++pos;
  SkipSpaces(text, pos);
  const auto day = Number(text, pos, 2);
  if (!day || !Expect(text, pos, ',')) return std::nullopt;
  SkipSpaces(text, pos);
  const std::size_t year_start = pos;
  const auto year = Number(text, pos, 4);
  if (!year || pos - year_start != 4 || pos != text.size()) return std::nullopt;
  return DayNumber(*year, month, *day);
}

std::optional<int> ParseTime(std::string_view text) {
  std::size_t pos = 0;
  auto hour = Number(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const std::size_t minute_start = pos;
  const auto minute = Number(text, pos, 2);
  if (!minute || pos - minute_start != 2 || *minute > 59) return std::nullopt;
  // Seconds must be valid but are dropped: "15:00:59" gives 900.
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const std::size_t second_start = pos;
    const auto second = Number(text, pos, 2);
    if (!second || pos - second_start != 2 || *second > 59) return std::nullopt;
  }
  SkipSpaces(text, pos);
  std::string rest(text.substr(pos));
  for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Hour 12 counts as 0 before the half-day is added: "12:30 am" is minute 30, "12:30 pm" is 750.
  // With a suffix, hours 0 and 13 are refused.
  if (rest == "pm" || rest == "p") {
    if (*hour < 1 || *hour > 12) return std::nullopt;
    *hour = *hour % 12 + 12;
  } else if (rest == "am" || rest == "a") {
    if (*hour < 1 || *hour > 12) return std::nullopt;
    *hour %= 12;
  } else if (!rest.empty()) {
    return std::nullopt;
  }
  if (*hour > 23) return std::nullopt;
  return *hour * 60 + *minute;
}

MatchDate ParseMatchDate(std::string_view text) {
  MatchDate date;
  // The time, if any, follows the date after a space or a "T".
  std::string_view day_part = text;
  std::string_view time_part;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    // Searching back from the colon finds the gap before the hour, not the one before "PM" or
    // those inside "Oct 7, 2015".
    const std::size_t cut = text.find_last_of(" T", colon);
    if (cut == std::string_view::npos) {
      date.problem = MatchDate::Problem::kForm;
      return date;
    }
    day_part = text.substr(0, cut);
    time_part = text.substr(cut + 1);
    while (!day_part.empty() && day_part.back() == ' ') day_part.remove_suffix(1);
  }
  int year = 0, month = 0, day = 0;
  std::size_t pos = 0;
  const auto first = Number(day_part, pos, 4);
  if (first && pos == 4 && Expect(day_part, pos, '-')) {  // 2023-07-28
    year = *first;
    const auto m = Number(day_part, pos, 2);
    const auto d = m && Expect(day_part, pos, '-') ? Number(day_part, pos, 2) : std::nullopt;
    if (!d || pos != day_part.size()) date.problem = MatchDate::Problem::kForm;
    month = m.value_or(0);
    day = d.value_or(0);
  } else if (first && pos <= 2 && pos < day_part.size() &&
             (day_part[pos] == '/' || day_part[pos] == '.')) {  // 28/07/23, 28.07.2023
    const char separator = day_part[pos++];
    day = *first;
    const auto m = Number(day_part, pos, 2);
    // Taken before the separator is consumed, hence the + 1; digits below then counts the year's
    // digits alone.
    const std::size_t year_start = pos + 1;
    const auto y = m && Expect(day_part, pos, separator) ? Number(day_part, pos, 4) : std::nullopt;
    const std::size_t digits = pos - year_start;
    // Two-digit years are read only between slashes; "28.07.23" is refused.
    if (!y || pos != day_part.size() || (digits != 4 && (digits != 2 || separator == '.'))) {
      date.problem = MatchDate::Problem::kForm;
    } else {
      month = *m;
      // 69 to 99 become 1969 to 1999, 00 to 68 become 2000 to 2068.
      year = digits == 2 ? *y + (*y >= 69 ? 1900 : 2000) : *y;
    }
  } else if (const std::optional<int> written = ParseScheduleDate(day_part)) {
    date.day = *written;
    year = YearOfDay(*written);
  } else {
    date.problem = MatchDate::Problem::kForm;
  }
  if (date.problem != MatchDate::Problem::kNone) return date;
  // Set before the range check, since the message for kYear prints it.
  date.year = year;
  if (month != 0) {
    if (year < Year::kFirst || year > Year::kLast) {
      date.problem = MatchDate::Problem::kYear;
      return date;
    }
    const std::optional<int> number = DayNumber(year, month, day);
    if (!number) {
      date.problem = MatchDate::Problem::kDay;
      return date;
    }
    date.day = *number;
  }
  // A bad time leaves the day and year filled in, so problem must be checked before they are used.
  if (!time_part.empty()) {
    const std::optional<int> minute = ParseTime(time_part);
    if (!minute) {
      date.problem = MatchDate::Problem::kForm;
      return date;
    }
    date.minute = *minute;
  }
  return date;
}

std::string DateProblemText(std::string_view text, const MatchDate& date) {
  const std::string quoted = "date \"" + std::string(text) + "\"";
  switch (date.problem) {
    case MatchDate::Problem::kYear:
      return quoted + " is in " + std::to_string(date.year) +
             "; a season file holds the years 1900 to 2155";
    case MatchDate::Problem::kDay:
      return quoted + " is no day of the calendar";
    default:
      return quoted +
             " is not a date (dd/mm/yyyy, dd/mm/yy, dd.mm.yyyy, yyyy-mm-dd or \"Oct 7, 2015\", "
             "with or without a time)";
  }
}
