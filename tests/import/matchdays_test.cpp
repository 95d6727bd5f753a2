// Matchdays inferred from dated fixtures: a double round robin gives 2(n-1) matchdays with one
// match per club, whatever was moved; real seasons land in their source's rounds.
#include "import/matchdays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "import/read_source.h"

namespace {

// The circle method: n clubs, 2(n-1) rounds a week apart, the second half mirrored.
std::vector<DatedFixture> DoubleRoundRobin(int n, std::vector<int>& rounds) {
  std::vector<DatedFixture> fixtures;
  std::vector<int> circle(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) circle[static_cast<std::size_t>(t)] = t + 1;
  for (int r = 0; r < n - 1; ++r) {
    for (int k = 0; k < n / 2; ++k) {
      const int a = circle[static_cast<std::size_t>(k)],
                b = circle[static_cast<std::size_t>(n - 1 - k)];
      const bool flip = (r + k) % 2 == 1;
      fixtures.push_back({flip ? b : a, flip ? a : b, 20000 + 7 * r, 900});
      rounds.push_back(r + 1);
      fixtures.push_back({flip ? a : b, flip ? b : a, 20000 + 7 * (r + n - 1), 900});
      rounds.push_back(r + n);
    }
    std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
  }
  return fixtures;
}

TEST(Matchdays, ADoubleRoundRobinHasTwiceNMinusOneMatchdaysOfOneMatchPerClub) {
  for (const int n : {4, 18, 20, 24}) {
    std::vector<int> truth;
    std::vector<DatedFixture> fixtures = DoubleRoundRobin(n, truth);
    // Moved matches: one postponed by ten weeks, one brought forward five, one by a midweek.
    fixtures[3].day += 70;
    fixtures[static_cast<std::size_t>(n)].day -= 35;
    fixtures[static_cast<std::size_t>(2 * n + 1)].day += 3;
    const std::vector<int> matchdays = InferMatchdays(fixtures, n);
    ASSERT_EQ(matchdays.size(), fixtures.size());
    std::map<int, std::set<int>> clubs;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
      auto& on_day = clubs[matchdays[i]];
      EXPECT_TRUE(on_day.insert(fixtures[i].home).second) << n;
      EXPECT_TRUE(on_day.insert(fixtures[i].away).second) << n;
    }
    EXPECT_EQ(clubs.size(), static_cast<std::size_t>(2 * (n - 1))) << n;
    EXPECT_EQ(clubs.begin()->first, 1);
    // With four clubs a moved match has more than one place.
    if (n > 4) {
      EXPECT_EQ(matchdays, truth) << n;
    }
  }
}

TEST(Matchdays, NoRoundRobinGivesNone) {
  // The same home side against the same visitor twice: groups after a split, or hockey.
  EXPECT_TRUE(InferMatchdays({{1, 2, 100, -1}, {2, 1, 107, -1}, {1, 2, 114, -1}}, 2).empty());
  EXPECT_TRUE(InferMatchdays({}, 2).empty());
  EXPECT_TRUE(InferMatchdays({{1, 3, 100, -1}}, 2).empty());
}

TEST(Matchdays, ARealSeasonStandsInItsSourceRounds) {
  std::ifstream in(std::string(LS_FIXTURES) + "/import/de.1.json");
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::vector<SourceLeague> leagues = ReadSource("de.1.json", bytes.str());
  ASSERT_EQ(leagues.size(), 1u);
  std::vector<DatedFixture> fixtures;
  for (const SourceMatch& m : leagues[0].matches) {
    fixtures.push_back(
        {static_cast<int>(m.home) + 1, static_cast<int>(m.away) + 1, m.day, m.minute});
  }
  const std::vector<int> matchdays =
      InferMatchdays(fixtures, static_cast<int>(leagues[0].teams.size()));
  ASSERT_EQ(matchdays.size(), fixtures.size());
  std::size_t same = 0;
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    same += matchdays[i] == leagues[0].matches[i].round;
  }
  EXPECT_GE(same * 100, fixtures.size() * 98);
}

}  // namespace

// Premier League downloads that number no rounds: 38 matchdays of one match per club each.
TEST(Matchdays, PremierLeagueDownloadsGiveTheirThirtyEightMatchdays) {
  for (const char* name : {"E0_2001-02.csv", "E0_2005-06.csv", "E0_2006-07.csv"}) {
    std::ifstream in(std::string(LS_FIXTURES) + "/market/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::vector<SourceLeague> leagues = ReadSource(name, bytes.str());
    ASSERT_EQ(leagues.size(), 1u);
    std::vector<DatedFixture> fixtures;
    for (const SourceMatch& m : leagues[0].matches) {
      fixtures.push_back(
          {static_cast<int>(m.home) + 1, static_cast<int>(m.away) + 1, m.day, m.minute});
    }
    const std::vector<int> matchdays = InferMatchdays(fixtures, 20);
    std::map<int, std::set<int>> clubs;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
      clubs[matchdays[i]].insert(fixtures[i].home);
      clubs[matchdays[i]].insert(fixtures[i].away);
    }
    EXPECT_EQ(clubs.size(), 38u) << name;
    for (const auto& [day, on_day] : clubs) EXPECT_EQ(on_day.size(), 20u) << name << " " << day;
  }
}
