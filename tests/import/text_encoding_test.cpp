#include "import/text_encoding.h"

#include <gtest/gtest.h>

#include "import/match_date.h"
#include "stats/text_conversion.h"
#include "text/utf8.h"

namespace {

TEST(NameToCp437, KeepsWhatCodePage437HasAndTransliteratesTheRest) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Fürth", "F\x81rth"},         // ü exists
      {"Famalicão", "Famalicao"},    // ã does not
      {"Weiß", "Wei\xE1"},           // ß is 0xE1
      {"Bodø/Glimt", "Bodo/Glimt"},  // ø
      {"Łódź",
       "L\xA2"
       "dz"},             // ó is 0xA2; Ł and ź are not in the code page
      {"Cœur", "Coeur"},  // two letters for one
      {"Saint\xC2\xA0\xC3\x89tienne", "Saint \x90tienne"},  // no-break space, É
      {"  Two   spaces ", "Two spaces"},
      {"Bell\x1B[31m", "Bell[31m"},  // a control never reaches the name
      {"Who?", "Who?"},              // a "?" of the source stays
      {"Zenit \xD0\x96", "Zenit"},   // Cyrillic has no stand-in: dropped, not "?"
      {"\xC2\xA7 Club", "Club"},     // § is a control byte in code page 437
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

TEST(SourceText, BomIsDroppedAndLatin1BecomesUtf8) {
  EXPECT_EQ(SourceTextToUtf8("\xEF\xBB\xBFK\xC3\xB6ln"), "K\xC3\xB6ln");
  EXPECT_EQ(SourceTextToUtf8("K\xF6ln"), "K\xC3\xB6ln");  // ISO-8859-1 ö
  EXPECT_TRUE(IsValidUtf8("K\xC3\xB6ln"));
  EXPECT_FALSE(IsValidUtf8("K\xF6ln"));
}

TEST(SortKey, FoldsCaseAndAccents) {
  EXPECT_EQ(SortKey("\x90tienne"), "etienne");
  EXPECT_LT(SortKey("Ajax"), SortKey("az"));
}

TEST(MatchDates, TheFormsTheSourcesWrite) {
  const int day = *DayNumber(2023, 7, 28);
  EXPECT_EQ(ParseIsoDate("2023-07-28"), day);
  EXPECT_EQ(ParseMatchDate("28/07/2023").day, day);
  EXPECT_EQ(ParseMatchDate("28/07/23").day, day);
  EXPECT_EQ(ParseMatchDate("07/08/98").day, DayNumber(1998, 8, 7));
  EXPECT_EQ(ParseScheduleDate("Fri, Jul 28, 2023"), day);
  EXPECT_EQ(ParseScheduleDate("Jul 28, 2023"), day);
  for (const char* bad : {"2023-02-29", "31/04/2023", "28/07/023", "28-07-2023", "", "2023-7-2x"}) {
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
    EXPECT_NE(ParseMatchDate(bad).problem, MatchDate::Problem::kNone) << bad;
  }
  EXPECT_EQ(ParseTime("20:30"), 20 * 60 + 30);
  EXPECT_EQ(ParseTime("7:30p"), 19 * 60 + 30);
  EXPECT_EQ(ParseTime("12:05 AM"), 5);
  EXPECT_FALSE(ParseTime("25:00").has_value());
  EXPECT_EQ(YearOfDay(day), 2023);
}

}  // namespace
