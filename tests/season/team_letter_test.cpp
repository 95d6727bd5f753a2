#include "season/team_letter.h"

#include <gtest/gtest.h>

namespace {

TEST(LowerLetter, SetsBitFive) {
  EXPECT_EQ(LowerLetter('Q'), 'q');
  EXPECT_EQ(LowerLetter('q'), 'q');
  EXPECT_EQ(LowerLetter('7'), '7');
  EXPECT_EQ(LowerLetter(' '), ' ');
}

// Teams a, b, a again and "1": what each rule makes of a character.
TEST(MakeTeamLookup, EachRuleNamesItsTeams) {
  const struct {
    char ch;
    int exact, folded, records;
  } cases[] = {
      {'a', 1, 1, 3},  // a letter twice: the first team, but the records count the later
      {'A', 0, 1, 3},    {'b', 2, 2, 2}, {'B', 0, 2, 2},
      {'c', 0, 0, 0},    {'1', 4, 4, 0},  // no letter A-z: the records name no team with it
      {'\x11', 0, 4, 0},
  };
  const TeamLookup exact = MakeTeamLookup("aba1", LetterRule::kExact);
  const TeamLookup folded = MakeTeamLookup("aba1", LetterRule::kFolded);
  const TeamLookup records = MakeTeamLookup("aba1", LetterRule::kRecords);
  for (const auto& c : cases) {
    const auto at = static_cast<unsigned char>(c.ch);
    EXPECT_EQ(exact[at], c.exact) << c.ch;
    EXPECT_EQ(folded[at], c.folded) << c.ch;
    EXPECT_EQ(records[at], c.records) << c.ch;
  }
}

TEST(NamesTeamLetter, EitherCaseOfTheTeamsOwnLetter) {
  EXPECT_TRUE(NamesTeamLetter('A', 'a'));
  EXPECT_TRUE(NamesTeamLetter('a', 'a'));
  EXPECT_FALSE(NamesTeamLetter('b', 'a'));
}

}  // namespace
