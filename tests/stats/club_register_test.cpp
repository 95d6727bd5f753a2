/*
 * Checks how club names written in different ways are led to one club. Names are first folded to a
 * bare comparison key; a register is then filled from text and asked for clubs by any spelling.
 * Clubs are numbered from 0 in the order they are read, and the tests use those numbers as
 * identities, so inserting a club into a sample text shifts the expectations after it. The last
 * test asks the same questions of the bundled register instead of inline text.
 */
#include "stats/club_register.h"

#include <gtest/gtest.h>

#include "stats/name_fold.h"
#include "support/bundled_clubs.h"

namespace {

TEST(FoldName, CaseAccentsPunctuationAndBlanksDoNotCount) {
  struct Case {
    const char* a;
    const char* b;
  };
  const Case same[] = {
      {"1.FC Köln", "1. FC Koln"},
      {"FC KÖLN", "fc köln"},
      {"Köln", "Koeln"},
      {"Mönchengladbach", "Moenchengladbach"},
      {"Bayern München", "Bayern Munchen"},
      {"Rot-Weiß Oberhausen", "Rot-Weiss Oberhausen"},
      {"  Łódź ", "Lodz"},
      {"Vålerenga", "Valerenga"},
      {"Bodø/Glimt", "Bodo Glimt"},
      {"ÆGIR", "aegir"},
      {"Sporting CP", "sporting-cp"},
      {"Динамо", "динамо"},
  };
  for (const Case& c : same) EXPECT_EQ(FoldName(c.a), FoldName(c.b)) << c.a << " / " << c.b;
  // Pins the exact key, where the pairs above only compare two results: blank and dot vanish,
  // digits stay, ö becomes plain o. As Koeln must fold like Köln, oe has to shrink to o as well.
  EXPECT_EQ(FoldName("1. FC Köln"), "1fckoln");
  EXPECT_NE(FoldName("Bayern München"), FoldName("1860 München"));
  EXPECT_EQ(FoldName("\xFF\xFE"), "");          // not UTF-8: nothing to compare
  EXPECT_EQ(FoldCp437Name("K\x94ln"), "koln");  // ö in code page 437
  // The loose key goes further than the fold: the leading "1." and the trailing "04" no longer
  // count.
  EXPECT_EQ(LooseClubKey("1. FC Köln"), LooseClubKey("FC Koln"));
  EXPECT_EQ(LooseClubKey("Schalke 04"), "schalke");
}

TEST(ClubRegister, ReadsClubsSpellingsReserveSidesAndSkipsAddresses) {
  ClubRegister clubs;
  std::string error;
  const char* text =
      "= Germany\n"
      "== Bayern ==\n"
      "Bayern München, 1900,    @ Allianz Arena,   München\n"
      "  | Bayern | Bayern Mün.\n"
      "  | Bayern Munich [en]   # English\n"
      " Säbener Straße 51-57 // 81547 München\n"
      "ii) Bayern München II\n"
      "  | Bayern II\n"
      "Blau-Weiß 90 Berlin (-1992), Berlin › Brandenburg\n"
      "  | Blau-Weiss Berlin   # old name before season 1990/1\n";
  // The address line must not become a fourth club, while the "ii)" line is a club of its own.
  ASSERT_TRUE(clubs.AddClubs("de.clubs.txt", "de", text, false, error)) << error;
  ASSERT_EQ(clubs.size(), 3u);
  const Club bayern = clubs.club(0);
  EXPECT_EQ(bayern.name, "Bayern München");
  EXPECT_EQ(bayern.city, "München");
  // Only the three "|" lines count as spellings; the headline name is kept apart, so index 2 is
  // the English one.
  ASSERT_EQ(bayern.spellings.size(), 3u);
  EXPECT_EQ(bayern.spellings[2].text, "Bayern Munich");
  EXPECT_TRUE(bayern.spellings[2].foreign);
  EXPECT_EQ(clubs.club(1).name, "Bayern München II");
  EXPECT_EQ(clubs.club(2).name, "Blau-Weiß 90 Berlin");
  EXPECT_EQ(clubs.club(2).city, "Berlin");
  EXPECT_TRUE(clubs.club(2).spellings[0].old);

  EXPECT_EQ(clubs.Find("FC BAYERN MUNICH").club, 0);  // "FC" comes and goes
  EXPECT_EQ(clubs.Find("Bayern Berlin").club, -1);
  EXPECT_EQ(clubs.Find("bayern munich").club, 0);
  EXPECT_EQ(clubs.Find("Bayern II").club, 1);
  // The start is passed already folded.
  EXPECT_EQ(clubs.FindByStart(FoldName("Blau-Weiß 90 Ber")).club, 2);

  // In turn: a spelling with no club to belong to, a second line where \xC3 lacks its continuation
  // byte, and an empty name before the comma. Each gets a fresh register, and the error must open
  // with the file's name.
  const char* bad[] = {"  | Spelling before any club\n", "Fine\n\xC3(\n", ", 1900, City\n"};
  for (const char* b : bad) {
    ClubRegister other;
    EXPECT_FALSE(other.AddClubs("x.clubs.txt", "x", b, true, error)) << b;
    EXPECT_EQ(error.rfind("x.clubs.txt:", 0), 0u) << error;
  }
}

TEST(ClubRegister, TheUsersFileWinsAndAHistoryAddsOldNames) {
  ClubRegister clubs;
  std::string error;
  ASSERT_TRUE(clubs.AddClubs("a.clubs.txt", "eng",
                             "Arsenal FC, London\n  | Arsenal\nSmall Heath FC\n"
                             "Birmingham City FC, Birmingham\n  | Birmingham\n",
                             false, error));
  clubs.AddHistory("eng",
                   "== 1927/8\nRENAME     The Arsenal FC, London  ⇒  Arsenal FC\n"
                   "== 1914/5\nRENAME     Woolwich Arsenal FC, London  ⇒  The Arsenal FC\n"
                   "MERGE  Small Heath FC, Birmingham\n   Other FC\n   ⇒ Birmingham City FC\n");
  // The Arsenal FC is in no club list; only the 1927/8 rename links it to club 0, so the 1914/5
  // rename has to pass through it.
  EXPECT_EQ(clubs.Find("Woolwich Arsenal").club, 0);  // through two renames, affix dropped
  EXPECT_EQ(clubs.Find("Small Heath FC").club, 1);    // a merge keeps the clubs apart
  ASSERT_TRUE(
      clubs.AddClubs("mine.txt", "", "The Gunners\n  | Gooners\nArsenal\n  | AFC\n", true, error));
  EXPECT_EQ(clubs.club(0).name, "Arsenal");  // their name for the register's club
  EXPECT_EQ(clubs.club(0).spellings[0].text, "AFC");
  // Arsenal matched club 0 and added nothing, so The Gunners follows clubs 0 to 2 as number 3.
  EXPECT_EQ(clubs.Find("Gooners").club, 3);
  EXPECT_TRUE(clubs.club(3).users);
}

TEST(BundledClubs, EveryFootballAndHockeyClubOfTheSamplesIsKnown) {
  const ClubRegister& clubs = BundledClubs();
  EXPECT_GT(clubs.size(), 3500u);
  struct Case {
    const char* name;
    const char* country;
    const char* club;
  };
  const Case cases[] = {
      {"Dortmund", "de", "Borussia Dortmund"},
      {"BV 09 Borussia Dortmund", "", "Borussia Dortmund"},
      {"M'gladbach", "de", "Bor. Mönchengladbach"},
      {"Borussia Moenchengladbach", "", "Bor. Mönchengladbach"},
      {"Ein Frankfurt", "de", "Eintracht Frankfurt"},
      {"FC Koln", "de", "1. FC Köln"},
      {"Bayern Munich", "de", "Bayern München"},
      {"Munich 1860", "de", "TSV 1860 München"},
      {"Sp Lisbon", "pt", "Sporting CP"},
      {"Woolwich Arsenal", "eng", "Arsenal FC"},
      {"Columbus Blue Jackets", "", "Columbus Blue Jackets"},
      {"Phoenix Coyotes", "", "Arizona Coyotes"},
  };
  for (const Case& c : cases) {
    const ClubMatch match = clubs.Find(c.name, c.country);
    // Stops here when nothing is found, since the club number is then no valid index for the name
    // lookup below.
    ASSERT_TRUE(match.found()) << c.name << ": " << match.candidates.size() << " candidates";
    EXPECT_EQ(clubs.name(match.club), c.club) << c.name;
  }
}

}  // namespace
