#include "stats/season_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "season/league_results.h"
#include "season/season_validation.h"
#include "stats/form_series.h"
#include "stats/team_stats.h"
#include "support/temp_dir.h"

namespace {

TEST(SeasonLoader, ASecondSeasonOfTheSameLoaderKeepsNothingOfTheFirst) {
  SeasonLoader loader;
  const SeasonOrProblem first =
      loader.LoadBytes("2005", CrLf({"L Liga", "a Lipa", "b Javor", "01ab21ab21"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(BuildLeagueFormSeries(*first, 1)[1].view(), "22");
  EXPECT_EQ(first->Stats[1][1].Total.Won, 2);

  // Same league, other results: the records, the loaded buffer and the series are the new ones.
  const SeasonOrProblem second =
      loader.LoadBytes("2006", CrLf({"L Liga", "a Lipa", "b Javor", "01ab01"}));
  ASSERT_TRUE(second);  // nothing refused
  EXPECT_EQ(second->CurrentYear.view(), "2006");
  EXPECT_EQ(second->Stats[1][1].Total.Won, 0);
  EXPECT_EQ(second->Stats[1][1].Total.Lost, 1);
  EXPECT_EQ(BuildLeagueFormSeries(*second, 1)[1].view(), "0");
  EXPECT_EQ(second->Results[1], "ab01");
  EXPECT_EQ(second->Sport, 'F');

  const SeasonOrProblem refused = loader.LoadBytes("2007", "L Liga\r\nx\r\n");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.problem().file, "Year2007.txt");
  EXPECT_EQ(refused.problem().line, 2u);
}

// The program's load leaves the match groups to the records walk and runs every rule only when
// that walk doubts a group: it must refuse what every rule refuses, with the same message, and
// accept the rest with the records of a load that ran every rule first.
TEST(SeasonLoader, GroupsInDoubtGoThroughEveryRule) {
  const std::string sep = "\xC4\xC4\xC4\xC4";
  const std::string head = CrLf({"L Liga", "a Lipa", "b Javor", "c Dub"});
  struct Case {
    std::string name, text;
    std::string box;  // empty: accepted
  };
  const Case cases[] = {
      {"sound groups", head + CrLf({"01ab21ca10", sep, "02bc00."}), ""},
      {"a second separator in a row is none", head + CrLf({"01ab21", sep, sep, "02ba30"}), ""},
      {"a separator first", head + CrLf({"01", sep, "02ba30"}), ""},
      {"a letter of no team", head + CrLf({"01ab21", sep, "02bx30"}),
       "V riadku 7 je chybny znak !"},
      {"no score character", head + CrLf({"01ab2-"}), "V riadku 5 je chybny znak !"},
      {"typed like two separators", head + CrLf({"01ab21" + sep + sep}),
       "V riadku 5 je chybny znak !"},
      {"in the second league",
       head + CrLf({"01ab21"}) + "\r\n" + CrLf({"L Druha", "x Xeno", "y Yew", "01xy2z"}),
       "V riadku 10 je chybny znak !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto every_rule = std::make_unique<Season>();
    every_rule->CurrentYear.assign("2005");
    every_rule->SeasonFile.bytes = c.text;
    every_rule->SeasonFile.IndexLines();
    const auto problems =
        ValidateSeasonRules(*every_rule, every_rule->SeasonFile, ValidationMode::kFirstRefusal);
    ASSERT_EQ(problems.empty() ? "" : problems.front().box, c.box);

    SeasonLoader loader;
    const SeasonOrProblem store = loader.LoadBytes("2005", c.text);
    if (!store) {
      const SeasonProblem& refused = store.problem();
      EXPECT_EQ(refused.severity, Severity::kRefusal);
      EXPECT_NE(c.box, "");
      EXPECT_EQ("ERROR: " + refused.box, "ERROR: " + c.box);
      EXPECT_EQ(FormatProblem(refused.file, refused),
                FormatProblem("Year2005.txt", problems.front()));
      continue;
    }
    EXPECT_EQ(c.box, "");
    ReadLeagueResults(*every_rule);
    ComputeTeamStats(*every_rule);
    EXPECT_EQ(std::memcmp(&store->Stats, &every_rule->Stats, sizeof store->Stats), 0);
    EXPECT_EQ(store->ResultCount, every_rule->ResultCount);
  }
}

}  // namespace
