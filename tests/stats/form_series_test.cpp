#include "stats/form_series.h"

#include <gtest/gtest.h>

#include "support/counted_season.h"

namespace {

std::string SeasonText(std::string_view results) {
  return CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", results});
}

struct Case {
  const char* results;
  int team;
  const char* expected;
};

TEST(BuildLeagueFormSeries, FootballLooksLettersUpUnchanged) {
  const Case cases[] = {
      {"01ab21ca00bc13", 1, "21"},
      {"01ab21ca00bc13", 2, "00"},
      {"01ab21ca00bc13", 3, "12"},
      {"01aB21", 1, "2"},  // upper-case side is no team in football
      {"01aB21", 2, ""},
      {"01ab9A", 1, "0"},  // 9 against 10
      {"01abK0", 2, "0"},
      {"01aa10", 1, "20"},            // both sides the same team: home outcome first
      {"01ab10.\r\n02ba01", 2, "0"},  // after the end marker nothing counts
      {"01.", 1, ""},
      {"01bc11", 1, ""},
  };
  for (const Case& c : cases) {
    CountedSeason season(SeasonText(c.results));
    season.s().Sport = 'F';  // high scores of some cases would make it hockey
    EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[c.team].view(), c.expected)
        << c.results << " team " << c.team;
  }
}

TEST(BuildLeagueFormSeries, HockeyLowersLettersFirst) {
  // Enough goals per match to make it hockey.
  CountedSeason season(SeasonText("01aB21ca99bc99"));
  ASSERT_EQ(season.s().Sport, 'H');
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[1].view(), "21");
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[2].view(), "01");
}

TEST(BuildLeagueFormSeries, SeparatorsAddNothingAndEachLeagueReadsItsOwn) {
  const std::string text = CrLf({"L Prva", "a Lipa", "b Javor", "01ab21", "\xC4\xC4\xC4\xC4",
                                 "02ba11", "", "L Druha", "x Xeno", "y Ypsi", "01xy00"});
  CountedSeason season(text);
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[1].view(), "21");
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 2)[1].view(), "1");
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[1].view(), "21");
}

TEST(BuildLeagueFormSeries, AGroupPastTheCountReadsNoScore) {
  // "c." then nothing: the group's scores lie past the count, so they read as no score (a
  // draw, as the records count it), not as the "21" of league 2 at those positions.
  const std::string text = CrLf({"L Prva", "a Lipa", "b Javor", "c Dub", "01ab21c.", "", "L Druha",
                                 "x Xeno", "y Ypsi", "01xy00xy21"});
  CountedSeason season(text, PastMatchGroupRules{});
  EXPECT_EQ(BuildLeagueFormSeries(season.s(), 1)[3].view(), "1");
  EXPECT_EQ(season.s().Stats[1][3].Home.Drawn, 1);
}

TEST(BuildLeagueFormSeries, KeepsTheFirst255Outcomes) {
  std::string text = "L Liga\r\na Lipa\r\nb Javor\r\n";
  for (int line = 0; line < 14; ++line) {  // 14 lines of 19 matches: 266 matches
    text += line == 0 ? "01" : "1x";
    for (int g = 0; g < 19; ++g) text += line == 13 ? "ab01" : "ab10";
    text += "\r\n";
  }
  CountedSeason season(text);
  const FormSeries series = BuildLeagueFormSeries(season.s(), 1)[1];
  ASSERT_EQ(series.size(), 255u);
  EXPECT_EQ(series[246], '2');
  EXPECT_EQ(series[254], '0');
}

}  // namespace
