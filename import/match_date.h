// Dates and kick-off times as the sources write them, as day numbers (days since 1970-01-01)
// and minutes of the day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A real date of the years 1900 to 2155 (the years a season file can have).
std::optional<int> DayNumber(int year, int month, int day);
int YearOfDay(int day);
// The year and the month (1 to 12) of a day number.
std::pair<int, int> YearMonthOfDay(int day);
struct CivilDate {
  int year, month, day;
};
// The calendar date of a day number, any day number (the inverse of the civil-day formula).
CivilDate CivilDateOfDay(int day);

// "2023-07-28".
std::optional<int> ParseIsoDate(std::string_view text);
// "2015-10-07", "Oct 7, 2015" or "Wed, Oct 7, 2015".
std::optional<int> ParseScheduleDate(std::string_view text);

// A match's date in any form the sources write: "28/07/2023", "28/07/23", "28.07.2023",
// "2023-07-28", "Oct 7, 2015", each optionally with a time ("2014-10-08 04:00:00",
// "2023-07-28T20:45"), which gives the kick-off.
struct MatchDate {
  enum class Problem { kNone, kForm, kYear, kDay } problem = Problem::kNone;
  int day = 0;
  int year = 0;     // as read, for the message of a year out of range
  int minute = -1;  // -1 when no time was given
};
MatchDate ParseMatchDate(std::string_view text);
// What to say of a date ParseMatchDate refused: `date "x" is ...`.
std::string DateProblemText(std::string_view text, const MatchDate& date);
// "20:30", "20:30:00" or "7:30 PM" (also "7:30p"); minutes of the day.
std::optional<int> ParseTime(std::string_view text);
