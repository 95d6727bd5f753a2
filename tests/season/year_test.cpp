/*
 * Checks how strict parsing, file names and a store's digits become a year, and how that year is
 * written back as a season label and a file name.
 */
#include "season/year.h"

#include <gtest/gtest.h>

namespace {

TEST(Year, ParseTakesExactlyFourDigitsInTheRange) {
  const struct {
    const char* text;
    // Zero can mark a refusal because the accepted years start at 1900.
    int year;  // 0: refused
  } cases[] = {{"1900", 1900}, {"2155", 2155}, {"2024", 2024}, {"1899", 0},
               {"2156", 0},    {"024", 0},     {"02024", 0},   {"20 4", 0},
               {"+202", 0},    {"", 0},        {"２０２４", 0}};
  for (const auto& c : cases) {
    const std::optional<Year> year = Year::Parse(c.text);
    EXPECT_EQ(year ? year->value() : 0, c.year) << c.text;
  }
}

TEST(Year, OfFileNameOnlyTheExactName) {
  EXPECT_EQ(Year::OfFileName("Year2005.txt")->value(), 2005);
  for (const char* name : {"Year2005 old.txt", "year2005.txt", "Year1899.txt", "Year2005.TXT",
                           "Year20x5.txt", "Year2005.txt~"}) {
    EXPECT_FALSE(Year::OfFileName(name)) << name;
  }
}

TEST(Year, LabelAndFileName) {
  EXPECT_EQ(Year::Parse("2024")->Label(), "2023/24");
  EXPECT_EQ(Year::Parse("2000")->Label(), "1999/00");
  EXPECT_EQ(Year::Parse("1901")->Label(), "1900/01");
  EXPECT_EQ(Year::Parse("2155")->FileName(), "Year2155.txt");
  // A store's year that is no year reads as its digits, as the first screen always showed it.
  EXPECT_EQ(Year::Of("2005").Label(), "2004/05");
  // The x is skipped and does not end the number, so 2, 0 and 5 make 205, a value Parse would
  // refuse.
  EXPECT_EQ(Year::Of("20x5").value(), 205);
}

}  // namespace
