// The season writer: the exact bytes of small leagues, the refusals with their figures, and
// a real season whose records agree with the bundled example team by team.
#include "import/season_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "import/match_date.h"
#include "import/read_source.h"
#include "import_test_support.h"
#include "support/bundled_clubs.h"
#include "support/counted_season.h"
#include "support/temp_dir.h"

namespace {

// Without a register every team is named by its own name.
const ClubRegister kNoClubs;

// A match with its teams by name; League() numbers them.
struct NamedMatch {
  std::string home, away;
  SourceMatch m;
};

NamedMatch Match(std::string home, std::string away, int hg, int ag, int round, int day,
                 Decided decided = Decided::kRegulation) {
  SourceMatch m;
  m.home_goals = static_cast<std::int16_t>(hg);
  m.away_goals = static_cast<std::int16_t>(ag);
  m.round = round;
  m.day = *DayNumber(2024, 3, day);
  m.decided = decided;
  m.line = 7;
  return {std::move(home), std::move(away), m};
}

SourceLeague League(const std::vector<NamedMatch>& matches, std::string file = "f.csv") {
  SourceLeague league;
  league.file = std::move(file);
  TeamNumbers numbers;
  const auto same = [](std::string_view name) { return std::string(name); };
  for (const NamedMatch& named : matches) {
    SourceMatch m = named.m;
    m.home = numbers.Of(named.home, league.teams, same);
    m.away = numbers.Of(named.away, league.teams, same);
    league.matches.push_back(m);
  }
  return league;
}

std::string Build(const std::vector<const SourceLeague*>& sources, NameMap* names = nullptr) {
  std::vector<LeagueToWrite> leagues;
  for (const SourceLeague* source : sources) leagues.push_back({source, "Liga"});
  return BuildSeason(leagues, 2024, names, kNoClubs).bytes;
}

std::string Refusal(const std::vector<const SourceLeague*>& sources) {
  try {
    Build(sources);
  } catch (const ImportError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(SeasonWriter, LettersByNameRoundsBySourceAndOvertimeAsARegulationDraw) {
  // Round 2 is listed first and its matches out of date order; "dub" sorts before "Javor".
  const SourceLeague league = League({
      Match("Lipa", "dub", 3, 2, 2, 12, Decided::kOvertime),  // Lipa won in overtime
      Match("Javor", "Lipa", 0, 1, 2, 10), Match("dub", "Javor", 2, 1, 1, 3),
      Match("Javor", "dub", 2, 3, 3, 17, Decided::kShootout),  // dub won the shootout
  });
  const std::string bytes = Build({&league});
  EXPECT_EQ(bytes, CrLf({"L Liga", "a dub", "b Javor", "c Lipa", "01ab21", "\xC4\xC4\xC4\xC4",
                         "02bc01Ca22", "\xC4\xC4\xC4\xC4", "03bA22"}));
  // The records come to the final scores, the outcome is the regulation draw.
  CountedSeason loaded(bytes);
  const TeamStats& lipa = loaded.s().Stats[1][3];
  EXPECT_EQ(lipa.Home.Drawn, 1);
  EXPECT_EQ(lipa.Home.GoalsFor, 3);
  EXPECT_EQ(lipa.Home.GoalsAgainst, 2);
  EXPECT_EQ(loaded.s().Stats[1][1].Away.GoalsFor, 5);  // dub: 2 at Lipa, 3 at Javor
}

TEST(SeasonWriter, RoundsByDateLongRoundsAndTheFirstPrefix) {
  // No source round: a round goes on until a team would play twice in it, so the midweek
  // round (Tuesday the 5th) is its own, and Friday the 8th and Sunday the 10th are one.
  const SourceLeague dated = League({
      Match("A", "B", 1, 0, 0, 3),
      Match("C", "D", 0, 0, 0, 3),
      Match("A", "C", 2, 0, 0, 5),
      Match("B", "D", 0, 1, 0, 5),
      Match("A", "D", 1, 1, 0, 8),
      Match("B", "C", 3, 0, 0, 10),
  });
  EXPECT_EQ(Build({&dated}),
            CrLf({"L Liga", "a A", "b B", "c C", "d D", "01ab10cd00", "\xC4\xC4\xC4\xC4",
                  "02ac20bd01", "\xC4\xC4\xC4\xC4", "03ad11bc30"}));

  // A round of 20 matches goes on two lines of 10 with one prefix; the league's first line
  // starts with "0" whatever its round.
  std::vector<NamedMatch> long_round(20, Match("A", "B", 1, 1, 17, 2));
  long_round.push_back(Match("B", "A", 1, 1, 18, 9));
  const SourceLeague big = League(long_round);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "ab11";
  EXPECT_EQ(Build({&big}),
            CrLf({"L Liga", "a A", "b B", "07" + ten, "17" + ten, "\xC4\xC4\xC4\xC4", "18ba11"}));
}

TEST(SeasonWriter, SeveralLeaguesAreSeparatedByOneBlankLine) {
  const SourceLeague first = League({Match("A", "B", 1, 0, 1, 2)});
  const SourceLeague second = League({Match("C", "D", 0, 2, 1, 2)});
  EXPECT_EQ(Build({&first, &second}),
            CrLf({"L Liga", "a A", "b B", "01ab10", "", "L Liga", "a C", "b D", "01ab02"}));
}

TEST(SeasonWriter, RefusesWhatASeasonCannotHoldNamingTheFileTheLimitAndTheFigure) {
  std::vector<NamedMatch> many_teams;
  for (int t = 0; t < 25; ++t) {
    many_teams.push_back(
        Match("T" + std::to_string(t), "T" + std::to_string((t + 1) % 25), 1, 0, 1, 2));
  }
  const SourceLeague teams = League(many_teams, "NHL.csv");
  // One match per round, so every round adds a separator: 330 x 4 + 329 x 4 characters.
  const auto one_per_round = [](int count) {
    std::vector<NamedMatch> rounds;
    for (int i = 0; i < count; ++i) {
      rounds.push_back(
          Match("T" + std::to_string(i % 24), "T" + std::to_string((i + 5) % 24), 1, 0, i + 1, 2));
    }
    return League(rounds);
  };
  const SourceLeague characters = one_per_round(330);
  const SourceLeague score = League({Match("A", "B", 36, 0, 1, 2)});
  const SourceLeague overtime_score = League({Match("A", "B", 36, 35, 1, 2, Decided::kOvertime)});
  std::vector<NamedMatch> goals;
  for (int i = 0; i < 8; ++i) goals.push_back(Match("A", "B", 32, 0, 1, 2));
  const SourceLeague counters = League(goals);
  const SourceLeague itself = League({Match("A", "A", 1, 0, 1, 2)});
  const SourceLeague empty = League({});
  const SourceLeague small = League({Match("A", "B", 1, 0, 1, 2)});

  EXPECT_EQ(Refusal({&teams}), "NHL.csv: 25 teams; a league holds at most 24");
  EXPECT_EQ(Refusal({&characters}), "f.csv: 2636 result characters; a league holds at most 2630");
  EXPECT_EQ(Refusal({&score}), "f.csv:7: score 36; a score is at most 35");
  EXPECT_EQ(Refusal({&overtime_score}), "accepted");  // written 35:35
  EXPECT_EQ(Refusal({&counters}), "f.csv: A: 256 goals for; a team's record counts at most 255");
  EXPECT_EQ(Refusal({&itself}), "f.csv:7: \"A\" plays itself");
  EXPECT_EQ(Refusal({&empty}), "f.csv: no played league match");
  EXPECT_EQ(Refusal(std::vector<const SourceLeague*>(25, &small)),
            "Year2024.txt: 25 leagues; a season holds at most 24");

  // 24 leagues of 329 rounds of one match each pass every league limit, not the line limit.
  const SourceLeague tall = one_per_round(329);
  EXPECT_EQ(Refusal(std::vector<const SourceLeague*>(24, &tall)),
            "Year2024.txt: 16391 lines; a season file holds at most 15000");
}

TEST(SeasonWriter, NamesMergeSpellingsAndLookAlikesAreWarnedAbout) {
  const SourceLeague league = League({
      Match("1. FC Köln", "Wolfsburg", 1, 0, 1, 2),
      Match("FC Köln", "Wolfsburg", 2, 0, 2, 9),
      Match("Bayern", "Wolfsburg", 0, 0, 2, 9),
  });
  std::vector<LeagueToWrite> leagues = {{&league, "Liga"}};
  const BuiltSeason plain = BuildSeason(leagues, 2024, nullptr, kNoClubs);
  EXPECT_EQ(plain.teams, 4);
  ASSERT_EQ(plain.warnings.size(), 2u);  // and that both would be "Köln"
  EXPECT_EQ(
      plain.warnings[0],
      "f.csv: warning: \"1. FC K\xC3\xB6ln\" and \"FC K\xC3\xB6ln\" look like one club; merge them "
      "with --names if they are");

  NameMap names = ReadNameMap("names.txt",
                              "# one club\r\n1. FC K\xC3\xB6ln=FC K\xC3\xB6ln\r\n"
                              "Bayern=Bayern;FC Bayern M\xC3\xBCnchen\r\nGhost=G\r\n");
  const BuiltSeason merged = BuildSeason(leagues, 2024, &names, kNoClubs);
  EXPECT_EQ(merged.teams, 3);
  EXPECT_TRUE(merged.warnings.empty());
  EXPECT_EQ(merged.bytes, CrLf({"L Liga", "a Bayern;FC Bayern M\x81nchen", "b FC K\x94ln",
                                "c Wolfsburg", "01bc10", "\xC4\xC4\xC4\xC4", "02bc20ac00"}));
  EXPECT_TRUE(names.by_source.at("Bayern").used);
  EXPECT_FALSE(names.by_source.at("Ghost").used);
}

TEST(NameMapFile, RefusesLinesItCannotRead) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"A=B\nnoequals\n", "n:2: expected \"source name=entry\""},
      {"A=\n", "n:1: expected \"source name=entry\""},
      {"A=B\nA=C\n", "n:2: \"A\" is renamed twice"},
      {"A=12345678901234567890123456789\n", "n:1: 29 characters; an entry holds at most 28"},
      {"A=;B\n", "n:1: the entry's short name is empty"},
  };
  for (const auto& c : cases) {
    try {
      ReadNameMap("n", c.text);
      ADD_FAILURE() << c.text;
    } catch (const ImportError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The naming rule, as one table: the entry one team gets in a league of its own, by its club
// in the register where it has one, whatever the source calls it, else by the rule from its
// own name; club-type words go before anything is cut, a full part is never only such words
// or a name's tail, and a short name that is the whole name is the entry alone.
TEST(NameTeams, TheNamingRule) {
  const ClubRegister& clubs = BundledClubs();
  struct Case {
    const char* source;  // UTF-8
    const char* country;
    const char* entry;  // code page 437
    bool cut = false;   // said as shortened: more than club-type words had to go
    std::size_t length = kEntryLength;
  };
  const Case cases[] = {
      // One club from every layout and source: one entry.
      {"Dortmund", "de", "Dortmund;Borussia Dortmund"},
      {"Borussia Dortmund", "de", "Dortmund;Borussia Dortmund"},
      {"BV 09 Borussia Dortmund", "", "Dortmund;Borussia Dortmund"},
      {"M'gladbach", "de", "M'gladbach;Bor. M\x94nchenglad.", true},
      {"Borussia Mönchengladbach", "", "M'gladbach;Bor. M\x94nchenglad.", true},
      {"Bayern Munich", "de", "Bayern;Bayern M\x81nchen"},
      {"Munich 1860", "de", "1860 M\x81nchen"},  // never "München" alone
      {"TSV 1860 München", "de", "1860 M\x81nchen"},
      {"Ein Frankfurt", "de", "Frankfurt;Eintr. Frankfurt", true},  // a spelling of its own
      {"Stuttgarter K", "de", "Stutt. Kick.;S'gart Kickers", true},
      {"Tennis Borussia Berlin", "de", "TB Berlin;Tennis Bor. Berlin", true},
      {"Sporting CP", "pt", "Sporting CP"},
      {"Sport Lisboa e Benfica", "pt", "Benfica;SL Benfica"},
      {"Lens", "fr", "Lens;RC Lens"},
      {"Alavés", "es", "Alav\x82s;Deportivo Alav\x82s"},
      {"Queens Park Rangers", "eng", "QPR;Queens Park Rangers FC"},
      {"Bologna FC 1909", "it", "Bologna;Bologna FC"},
      // The downloads' spellings of English clubs: the full part from the name's start.
      {"Tottenham", "eng", "Tottenham;Tottenham Hotspur"},
      {"Middlesbrough", "eng", "Middlesbrough"},
      {"Brighton", "eng", "Brighton;B. & Hove Albion", true},
      {"Newcastle", "eng", "Newcastle;Newcastle United"},
      {"Birmingham", "eng", "Birmingham;Birmingham City"},
      {"Wolves", "eng", "Wolves;Wolverhampton Wand.", true},
      {"West Brom", "eng", "West Brom;W. Bromwich Albion", true},
      {"Man United", "eng", "Man Utd;Manchester United FC"},
      // Hockey's shifted table leaves 26 characters.
      {"NY Islanders", "nhl", "NY Islanders;New York Isl.", true, kShiftedEntryLength},
      {"Tampa Bay Lightning", "nhl", "Tampa Bay;T. Bay Lightning", true, kShiftedEntryLength},
      {"New Jersey Devils", "nhl", "New Jersey;NJ Devils", true, kShiftedEntryLength},
      {"Boston Bruins", "nhl", "Boston;Boston Bruins", false, kShiftedEntryLength},
      // Not in the register: the name's own words, club affixes and numbers left out.
      {"Energie Cottbus Amateure", "", "Energie;E. Cottbus Amateure", true},
      {"FC Nowhere United 1911", "", "Nowhere Utd;Nowhere United"},
      {"Borussia Neverland", "", "Neverland;Borussia Neverland"},
      {"Lipa", "", "Lipa"},
  };
  for (const Case& c : cases) {
    TeamToName team{c.source, clubs.Find(c.source, c.country).club, {}};
    const NamedTeams named = NameTeams({team}, clubs, c.length);
    ASSERT_EQ(named.entries.size(), 1u);
    EXPECT_EQ(named.entries[0], c.entry) << c.source;
    const std::string& entry = named.entries[0];
    EXPECT_LE(entry.size(), c.length) << c.source;
    EXPECT_LE(entry.substr(0, entry.find(';')).size(), kShortNameLength) << c.source;
    EXPECT_EQ(named.shortened.size(), c.cut ? 1u : 0u) << c.source;
  }
}

TEST(NameTeams, SharedShortNamesAreLengthened) {
  const ClubRegister& clubs = BundledClubs();
  const auto team = [&](const char* source) {
    return TeamToName{source, clubs.Find(source, "").club, {}};
  };
  const NamedTeams twins = NameTeams(
      {team("Real Nowhere Madrid"), team("Real Nowhere Betis"), {"X", -1, "Man;Manchester"}}, clubs,
      kEntryLength);
  EXPECT_EQ(twins.entries,
            (std::vector<std::string>{"Madrid;Real Nowhere Madrid", "Betis;Real Nowhere Betis",
                                      "Man;Manchester"}));
  EXPECT_EQ(twins.notes[0],
            "two teams would share the short name \"Real Nowhere\" and \"Real Nowhere\": "
            "written \"Madrid\" and \"Betis\"");
}

// A cache carried through an import names every league as a fresh naming does: the same
// teams in other company or at another width, a name with and without its club, a user entry.
TEST(NameTeams, ACacheNamesAsAFreshNamingDoes) {
  const ClubRegister& clubs = BundledClubs();
  const auto team = [&](const char* source, const char* country) {
    return TeamToName{source, clubs.Find(source, country).club, {}};
  };
  const std::vector<TeamToName> all = {
      team("Dortmund", "de"),         team("Borussia Dortmund", "de"),
      team("Brighton", "eng"),        team("NY Islanders", "nhl"),
      {"Dortmund", -1, {}},           team("Real Nowhere Madrid", ""),
      team("Real Nowhere Betis", ""), {"X", -1, "Man;Manchester"},
      team("Alavés", "es"),
  };
  std::vector<std::vector<TeamToName>> leagues = {all};
  for (std::size_t i = 0; i < all.size(); ++i) {
    leagues.push_back({all[i]});
    leagues.push_back({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i)});
  }
  const auto same = [](const NamedTeams& a, const NamedTeams& b) {
    return std::tie(a.entries, a.notes, a.shortened, a.dropped) ==
           std::tie(b.entries, b.notes, b.shortened, b.dropped);
  };
  NamingCache cache;
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::vector<TeamToName>& league : leagues) {
      for (const std::size_t length : {kEntryLength, kShiftedEntryLength}) {
        EXPECT_TRUE(
            same(NameTeams(league, clubs, length, &cache), NameTeams(league, clubs, length)))
            << league.size() << " teams from " << (league.empty() ? "" : league[0].source);
      }
    }
  }
}

// The bundled 2023-24 season was converted from the same openfootball files: importing two
// of them in one call must give every team the records it has there (names may be spelled
// otherwise, so teams are compared as the sorted list of their records).
TEST(SeasonWriter, RealLeaguesAgreeWithTheBundledSeasonTeamByTeam) {
  const std::vector<SourceLeague> german = ReadSource("de.1.json", ReadFixture("import/de.1.json"));
  const std::vector<SourceLeague> austrian =
      ReadSource("at.1.json", ReadFixture("import/at.1.json"));
  const BuiltSeason season = BuildSeason({{&german[0], "GER 1.Liga"}, {&austrian[0], "AUT 1.Liga"}},
                                         2024, nullptr, BundledClubs());
  EXPECT_EQ(season.matches, 306 + 192);
  CountedSeason imported(season.bytes);
  CountedSeason bundled(ReadFixture("examples/football/Year2024.txt"), "2024");
  using Row = std::tuple<int, int, int, int, int, int, int, int, int, int>;
  const auto rows = [](const Season& s, int l) {
    std::vector<Row> out;
    for (int t = 1; t <= s.TeamCount[l]; ++t) {
      const GroupStats& h = s.Stats[l][t].Home;
      const GroupStats& a = s.Stats[l][t].Away;
      out.emplace_back(h.Won, h.Drawn, h.Lost, h.GoalsFor, h.GoalsAgainst, a.Won, a.Drawn, a.Lost,
                       a.GoalsFor, a.GoalsAgainst);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  for (int l = 1; l <= 2; ++l) {
    int b = 1;
    while (b <= bundled.s().LeagueCount &&
           bundled.s().Names[b][0].view() != imported.s().Names[l][0].view()) {
      ++b;
    }
    ASSERT_LE(b, bundled.s().LeagueCount) << imported.s().Names[l][0].view();
    EXPECT_EQ(rows(imported.s(), l), rows(bundled.s(), b)) << imported.s().Names[l][0].view();
  }
  EXPECT_NE(season.bytes.find(" K\x94ln;1. FC K\x94ln\r\n"), std::string::npos);
}

}  // namespace
