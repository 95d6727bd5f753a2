#include "stats/league_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "stats/form_series.h"
#include "support/counted_season.h"

namespace {

TEST(LeagueTableOrder, ByRatingTiesToTheLowerNumber) {
  // a wins both (above a perfect share: its goals count too); d has no match and rates as a
  // perfect share; b and c draw and lose alike.
  CountedSeason season(
      CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Buk", "01ab10cb00", "02ca01"}));
  EXPECT_EQ(LeagueTableOrder(season.s(), 1), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_TRUE(LeagueTableOrder(season.s(), 0).empty());
}

TEST(BuildLeagueFormSeries, EveryTeamAsItsOwnSeries) {
  // A letter named twice serves its first team only; a team on both sides gets both outcomes.
  CountedSeason season(
      CrLf({"L Liga", "a Lipa", "b Javor", "a Dub", "c Jasen", "01ab21ca00bc13cc10", "02aB10"}));
  const LeagueFormSeries all = BuildLeagueFormSeries(season.s(), 1);
  for (int team = 1; team <= 4; ++team) {
    SCOPED_TRACE(team);
    EXPECT_EQ(all[static_cast<std::size_t>(team)].view(),
              BuildLeagueFormSeries(season.s(), 1)[static_cast<std::size_t>(team)].view());
  }
  EXPECT_EQ(all[1].view(), "212");
  EXPECT_EQ(all[3].view(), "");
  EXPECT_EQ(all[4].view(), "1220");
}

}  // namespace
