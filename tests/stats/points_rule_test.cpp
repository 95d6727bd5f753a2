#include "stats/points_rule.h"

#include <gtest/gtest.h>

#include "support/counted_season.h"

namespace {

TEST(PointsRule, ParsesThreeOrFourSmallNumbersOrEraOnly) {
  struct Case {
    const char* text;
    bool valid;
    int win, draw, loss, overtime_loss = -1;  // -1: no overtime
    bool era = false;
  };
  const Case cases[] = {
      {"3-1-0", true, 3, 1, 0},    {"2-1-0", true, 2, 1, 0},      {"10-5-0", true, 10, 5, 0},
      {"0-0-99", true, 0, 0, 99},  {"2-1-0-1", true, 2, 1, 0, 1}, {"era", true, 2, 1, 0, -1, true},
      {"3-1", false, 0, 0, 0},     {"3-1-0-0-0", false, 0, 0, 0}, {"3--1-0", false, 0, 0, 0},
      {"+3-1-0", false, 0, 0, 0},  {" 3-1-0", false, 0, 0, 0},    {"3-1-0 ", false, 0, 0, 0},
      {"100-1-0", false, 0, 0, 0}, {"", false, 0, 0, 0},          {"a-b-c", false, 0, 0, 0},
      {"3-1-", false, 0, 0, 0},    {"3-1-0-", false, 0, 0, 0},    {"Era", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PointsRule> rule = ParsePointsRule(c.text);
    ASSERT_EQ(rule.has_value(), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(rule->win, c.win) << c.text;
    EXPECT_EQ(rule->draw, c.draw) << c.text;
    EXPECT_EQ(rule->loss, c.loss) << c.text;
    EXPECT_EQ(rule->era, c.era) << c.text;
    EXPECT_EQ(rule->overtime, c.overtime_loss >= 0) << c.text;
    if (rule->overtime) {
      EXPECT_EQ(rule->overtime_loss, c.overtime_loss) << c.text;
    }
    EXPECT_EQ(PointsRuleText(*rule), c.text);
  }
}

TEST(PointsRule, OrderIsPointsThenGoalDifferenceThenGoalsThenName) {
  const std::vector<RuleStanding> teams = {
      {50, 10, 40, "Dub"},    // behind Lipa on goals scored
      {50, 10, 45, "Lipa"},   //
      {50, 12, 30, "Javor"},  // ahead of both on goal difference
      {51, -5, 20, "Buk"},    // most points
      {50, 10, 40, "Bor"},    // Dub's equal but for the name
  };
  EXPECT_EQ(RulePositions(teams), (std::vector<int>{5, 3, 2, 1, 4}));
}

TEST(PointsRule, ThreePointsAWinReordersATableOfTwoPoints) {
  // Lipa won one and lost one, Dub drew both: equal by two points a win, Dub ahead on goal
  // difference; by three Lipa is ahead.
  CountedSeason season(
      CrLf({"L Liga", "a Lipa", "b Javor", "c Dub", "d Buk", "01ab10cd22", "02da50bc11"}));
  const PointsRule three{3, 1, 0};
  EXPECT_EQ(RulePositions(season.s(), 1, three), (std::vector<int>{0, 2, 4, 3, 1}));
  EXPECT_EQ(RulePositions(season.s(), 1, PointsRule{}), (std::vector<int>{0, 3, 4, 2, 1}));
  EXPECT_EQ(RulePoints(three, season.s().Stats[1][1].Total), 3);
  EXPECT_EQ(RulePoints(three, season.s().Stats[1][4].Total), 4);
}

}  // namespace
