// The register compiled into the program against the same register read from its text: every
// club, and every lookup the commands make (a name, a name in a country, the start of a cut
// name), give the same answers, with and without a user's file merged on top.
#include "shell/bundled_clubs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/name_fold.h"
#include "support/bundled_clubs.h"

namespace {

void ExpectSameClub(const Club& text, const Club& compiled) {
  EXPECT_EQ(text.name, compiled.name);
  EXPECT_EQ(text.city, compiled.city);
  EXPECT_EQ(text.country, compiled.country);
  EXPECT_EQ(text.users, compiled.users);
  ASSERT_EQ(text.spellings.size(), compiled.spellings.size()) << text.name;
  for (std::size_t s = 0; s < text.spellings.size(); ++s) {
    EXPECT_EQ(text.spellings[s].text, compiled.spellings[s].text);
    EXPECT_EQ(text.spellings[s].foreign, compiled.spellings[s].foreign);
    EXPECT_EQ(text.spellings[s].old, compiled.spellings[s].old);
  }
}

void ExpectSameMatch(const ClubMatch& text, const ClubMatch& compiled, const std::string& probe) {
  EXPECT_EQ(text.club, compiled.club) << probe;
  EXPECT_EQ(text.candidates, compiled.candidates) << probe;
}

// The names the commands look up: every name and spelling as written, upper-cased with a
// club-type word added (the loose index), and cut short as a season file cuts a long name
// (the start of a name, of six letters or more).
void ExpectSameAnswers(const ClubRegister& text, const ClubRegister& compiled) {
  ASSERT_EQ(text.size(), compiled.size());
  std::vector<std::string> probes = {"", "FC", "zzz no such club", "\xFF\xFE"};
  for (int id = 0; id < static_cast<int>(text.size()); ++id) {
    const Club club = text.club(id);
    ExpectSameClub(club, compiled.club(id));
    EXPECT_EQ(text.name(id), compiled.name(id));
    EXPECT_EQ(text.country(id), compiled.country(id));
    EXPECT_EQ(text.FoldedForms(id), compiled.FoldedForms(id));
    probes.push_back(club.name);
    for (const ClubSpelling& spelling : club.spellings) probes.push_back(spelling.text);
  }
  const std::size_t names = probes.size();
  for (std::size_t p = 0; p < names; ++p) {
    std::string loud = "SV " + probes[p];
    for (char& c : loud) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    probes.push_back(loud);
  }
  for (const std::string& probe : probes) {
    for (const char* country : {"", "de", "eng", "xx"}) {
      ExpectSameMatch(text.Find(probe, country), compiled.Find(probe, country), probe);
    }
    const std::string folded = FoldName(probe);
    for (std::size_t cut = 6; cut <= folded.size(); cut += 4) {
      const std::string start = folded.substr(0, cut);
      ExpectSameMatch(text.FindByStart(start), compiled.FindByStart(start), start);
      ExpectSameMatch(text.FindByStart(start, "es"), compiled.FindByStart(start, "es"), start);
    }
  }
}

TEST(BundledClubTables, AnswerAsTheRegistersTextDoes) {
  ExpectSameAnswers(BundledClubs(), ClubRegister(BundledClubTables()));
}

TEST(BundledClubTables, AUsersFileOnTopChangesBothAlike) {
  // Their name for a register club (with a spelling of their own), a new club, a club whose
  // name is a spelling of two register clubs, and a spelling that makes a name ambiguous.
  const char* users =
      "The Gunners, London\n  | Gooners | AFC\n"
      "Arsenal FC\n  | Woolwich\n"
      "Sportfreunde Nirgendwo, Nirgendwo\n  | SF Nirgendwo\n"
      "Bayern\n"
      "Rapid Nirgendwo\n  | Dortmund\n";
  ClubRegister text = BundledClubs();
  ClubRegister compiled(BundledClubTables());
  std::string error;
  ASSERT_TRUE(text.AddClubs("mine.txt", "", users, true, error)) << error;
  ASSERT_TRUE(compiled.AddClubs("mine.txt", "", users, true, error)) << error;
  ExpectSameAnswers(text, compiled);
  const int arsenal = compiled.Find("Woolwich").club;
  ASSERT_GE(arsenal, 0);
  EXPECT_EQ(compiled.name(arsenal), "Arsenal FC");
  EXPECT_TRUE(compiled.club(arsenal).users);
  const int gunners = compiled.Find("Gooners").club;
  ASSERT_GE(gunners, 0);
  EXPECT_EQ(compiled.name(gunners), "The Gunners");
}

}  // namespace
