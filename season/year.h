// A season's year: the one parser of years (four digits, 1900 to 2155, the years a season
// file's name can carry), the season's label on the first screen and its file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Year {
 public:
  static constexpr int kFirst = 1900;
  static constexpr int kLast = 2155;

  // Exactly four digits in the range; nothing else is a year. constexpr for the tables the
  // build compiles in.
  static constexpr std::optional<Year> Parse(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    int value = 0;
    for (const char ch : text) {
      if (ch < '0' || ch > '9') return std::nullopt;
      value = value * 10 + (ch - '0');
    }
    if (value < kFirst || value > kLast) return std::nullopt;
    return Year(value);
  }
  // The year of a name that is exactly Year<yyyy>.txt.
  static std::optional<Year> OfFileName(std::string_view name);
  // A year the program counted itself (an archived season's); kept as given.
  static constexpr Year Counted(int value) { return Year(value); }
  // The year a season's store was read for (its CurrentYear, a year the program chose); text
  // that is none reads as its digits.
  static Year Of(std::string_view current_year);

  constexpr int value() const { return value_; }
  std::string Text() const { return std::to_string(value_); }
  // "2023/24" for 2024: the season that ends in the year.
  std::string Label() const;
  // "Year2024.txt"; with another ending, a file beside it ("Year2024.matches.csv").
  std::string FileName(std::string_view ending = ".txt") const {
    return "Year" + Text() + std::string(ending);
  }

  friend constexpr bool operator==(Year, Year) = default;
  friend constexpr auto operator<=>(Year, Year) = default;

 private:
  constexpr explicit Year(int value) : value_(value) {}
  int value_;
};

// Parse's refusal, as the options and messages say it.
inline constexpr const char* kYearExpected = "a year from 1900 to 2155 in four digits";
