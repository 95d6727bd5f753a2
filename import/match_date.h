// Dates and kick-off times as the sources write them, as day numbers (days since 1970-01-01)
// and minutes of the day, and the calendar weeks that stand in for rounds.
#pragma once

#include <optional>
#include <string_view>

// A real date of the years 1900 to 2155 (the years a season file can have).
std::optional<int> DayNumber(int year, int month, int day);
int YearOfDay(int day);
// The Monday of the week the day falls in, as a day number.
int WeekStart(int day);

// "2023-07-28".
std::optional<int> ParseIsoDate(std::string_view text);
// "28/07/23" or "28/07/2023"; two-digit years 69-99 are 1969-1999, 00-68 are 2000-2068.
std::optional<int> ParseDayFirstDate(std::string_view text);
// "2015-10-07", "Oct 7, 2015" or "Wed, Oct 7, 2015".
std::optional<int> ParseScheduleDate(std::string_view text);
// "20:30" or "7:30 PM" (also "7:30p"); minutes of the day.
std::optional<int> ParseTime(std::string_view text);
