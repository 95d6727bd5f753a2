/*
 * Tests how a season file is read, from the bytes on disk to the result characters held for each
 * league. Small builders make the text of a file, Validate writes it to a temporary directory and
 * runs ReadSeason, and Load goes on to ReadLeagueResults once the season is accepted. The tests
 * then look at the refusal message or at the store's counts, names, line indexes and result
 * buffers. Leagues and teams are numbered from 1, and entry 0 of a league's names is the league
 * itself.
 */
#include "season/season_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "season/league_results.h"
#include "support/temp_dir.h"

namespace {

const std::string kSep = "\xC4\xC4\xC4\xC4";
const char* const kTooLong = "V riadku je nejaky znak naviac !";
// Compared as plain text; the bound the cases below probe is 2630 characters, counted over the
// league's result lines without their prefixes.
const char* const kTooMuch = "dlzka dat > 2212";

// Result lines holding n result characters in all: lines of 19 groups, the last one shorter
// and ending with the end marker when n is no multiple of 4.
std::vector<std::string> ResultLines(int n) {
  // A full line holds 19 * 4 = 76 characters after its two-character prefix. For n = 2630, 34 full
  // lines hold 2584, and the last holds 46: 11 groups and "..". The flag makes n = 0 still give
  // one line, "01".
  std::vector<std::string> lines;
  bool first = true;
  while (n > 0 || first) {
    const int here = n > 76 ? 76 : n;
    std::string line = first ? "01" : "02";
    for (int i = 0; i < here / 4; ++i) line += "ab10";
    if (here % 4 != 0) line += "." + std::string(static_cast<std::size_t>(here % 4 - 1), '.');
    lines.push_back(line);
    n -= here;
    first = false;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string League(const std::string& name, const std::vector<std::string>& results) {
  std::vector<std::string> lines = {"L " + name, "a Lipa", "b Javor"};
  lines.insert(lines.end(), results.begin(), results.end());
  return Join(lines);
}

// One temporary directory and one store serve a whole test, so a loop of cases writes the same
// file and fills the same store again and again. A later case therefore also shows that nothing
// harmful stays behind from the one before.
class LoaderTest : public ::testing::Test {
 protected:
  // "" when the season is accepted, else the message shown in the error box.
  std::string Validate(std::string_view text) {
    dir.Write("Year2005.txt", text);
    store->CurrentYear.assign("2005");
    const std::optional<SeasonProblem> problem = ReadSeason(*store, dir.str());
    if (!problem) return "";
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(problem->severity, Severity::kRefusal);
    return problem->box;
  }
  void Load(std::string_view text) {
    // The results are loaded only from an accepted season. A failure here leaves Load alone, and
    // the calling test runs on.
    ASSERT_EQ(Validate(text), "");
    ReadLeagueResults(*store);
  }
  std::string Buffer(int league, int length) {
    // substr stops at the end of the string, so asking for more than the league holds returns just
    // what is there.
    return store->Results[static_cast<std::size_t>(league)].substr(
        0, static_cast<std::size_t>(length));
  }

  TempDir dir;
  std::unique_ptr<Season> store = std::make_unique<Season>();
};

TEST_F(LoaderTest, AMissingFileOrADirectoryIsRefused) {
  store->CurrentYear.assign("2005");
  const std::optional<SeasonProblem> missing = ReadSeason(*store, dir.str());
  // Stops the test before the empty optional is dereferenced below.
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->box, "subor Year200?.txt sa nenasiel.");
  EXPECT_EQ(missing->file, "Year2005.txt");

  std::filesystem::create_directory(dir.path() / "Year2005.txt");  // no ordinary file
  EXPECT_TRUE(ReadSeason(*store, dir.str()));
}

TEST_F(LoaderTest, RefusesMalformedFilesWithTheirMessage) {
  // The leagues are joined by a blank line. Both texts grow in the same loop, so they differ by
  // the 25th league alone.
  std::string leagues24, leagues25;
  for (int k = 1; k <= 25; ++k) {
    const std::string league = League("Liga" + std::to_string(k), {"01ab10"});
    if (k <= 24) leagues24 += (k > 1 ? "\r\n" : "") + league;
    leagues25 += (k > 1 ? "\r\n" : "") + league;
  }
  std::vector<std::string> teams24 = {"L Liga"};
  // Letters 'a' to 'x' make 24 teams; 'y' is then the 25th. The result line is added after the
  // copy so that it stays last in both lists.
  for (int t = 0; t < 24; ++t) teams24.push_back(std::string(1, static_cast<char>('a' + t)) + " T");
  std::vector<std::string> teams25 = teams24;
  teams25.push_back("y Navyse");
  teams24.push_back("01ab10");
  teams25.push_back("01ab10");
  std::string long_line = "01";  // 88 characters
  for (int g = 0; g < 21; ++g) long_line += "ab10";
  long_line += "ab";
  std::string dotted_line = long_line;
  // Indexes count from 0: the prefix takes 0 and 1 and 19 groups take 2 to 77, so group 20 would
  // begin at index 78. Index 79 is the 80th character, the one the long-line case turns on.
  dotted_line[78] = '.';  // the end marker where group 20 begins
  dotted_line[79] = '.';

  // A separator line counts as 4 characters: 2626 + 4 = 2630 is just accepted, 2628 + 4 = 2632 is
  // refused.
  std::vector<std::string> with_separator = ResultLines(2626);
  with_separator.push_back(kSep);
  std::vector<std::string> over_by_separator = ResultLines(2628);
  over_by_separator.push_back(kSep);

  struct Case {
    std::string name, text, message;
  };
  // Limits come in pairs, the last accepted value and the first refused one. For the line limit,
  // the league takes 4 lines, so 14996 empty ones make 15000.
  const Case cases[] = {
      {"five characters after the prefix", League("Liga", {"01ab21c"}), kTooLong},
      {"six with the end marker", League("Liga", {"01ab21.."}), ""},
      // "c." is no end marker: the records would read it as a match of team c.
      {"six, the dot inside a group", League("Liga", {"01ab21c."}), "V riadku 4 je chybny znak !"},
      {"prefix only", League("Liga", {"01", "02ab10"}), ""},
      {"2630 characters", League("Liga", ResultLines(2630)), ""},
      {"2631 characters", League("Liga", ResultLines(2631)), kTooMuch},
      {"2630 with a separator", League("Liga", with_separator), ""},
      {"2632 by a separator", League("Liga", over_by_separator), kTooMuch},
      {"long line", League("Liga", {long_line}), kTooLong},
      {"long line, 80th character a dot", League("Liga", {dotted_line}), ""},
      {"one-character line", League("Liga", {"01ab10", "x", "02ab10"}), kTooLong},
      {"one-character last line", League("Liga", {"01ab10"}) + "x", kTooLong},
      {"24 leagues", leagues24, ""},
      {"25 leagues", leagues25, "subor ma viac ako 24 lig"},
      {"24 teams", Join(teams24), ""},
      {"25 teams", Join(teams25), "liga ma viac ako 24 timov"},
      {"15000 lines", League("Liga", {"01ab10"}) + Join(std::vector<std::string>(14996, "")), ""},
      {"15001 lines", League("Liga", {"01ab10"}) + Join(std::vector<std::string>(14997, "")),
       "subor ma viac ako 15000 riadkov"},
  };
  for (const Case& c : cases) EXPECT_EQ(Validate(c.text), c.message) << c.name;
}

// The start of a league's results is a line beginning with '0' right after a line beginning with a
// letter. The cases give a league no such line, or one too many.
TEST_F(LoaderTest, RefusesALeagueWhoseFirstResultLineIsNotWhereItMustBe) {
  const std::string good = League("Druha", {"01ab10"});
  struct Case {
    std::string name, text;
    int league;
  };
  // The number is the league the message must name. With a second start inside league 1, that is 2
  // when another league follows and 1 when none does.
  const Case cases[] = {
      {"first result line starts with 1", League("Prva", {"11ab21"}) + "\r\n" + good, 1},
      {"the same in league 2", good + "\r\n" + League("Prva", {"11ab21"}), 2},
      // Indexing would start league 1's load two counted lines late.
      {"a later line qualifies", League("Prva", {"11ab21", "Xb1100", "01ab10"}), 1},
      {"separator first", League("Prva", {kSep, "01ab10"}), 1},
      {"no result line", League("Prva", {}) + "\r\n" + good, 1},
      {"league 1 indexed twice", League("Prva", {"01ab21", "c Dub", "01ab10"}) + "\r\n" + good, 2},
      {"last league indexed twice", League("Prva", {"01ab21", "c Dub", "01ab10"}), 1},
      {"team line starting with a digit", Join({"L Liga", "1 Lipa", "01aa10"}), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Validate(c.text), "nenasiel sa zaciatok vysledkov ligy " + std::to_string(c.league))
        << c.name;
  }
}

TEST_F(LoaderTest, FillsNamesLettersAndCounts) {
  const std::string text =
      CrLf({"L Prva liga", "a Lipa", "B Javor;FK Javor",
            "c Dub s menom dlhsim nez dvadsatosem znakov", "01ab21", "02ca00bc13",
            std::string(40, '\xC4'), "03ba12.", "", "M Bez timov"}) +
      "01.xy0";  // no final line end
  ASSERT_EQ(Validate(text), "");
  // League 2 has no team line: its "01.xy0" follows the name line directly and counts 4
  // characters, ".xy0", even without a line end.
  EXPECT_EQ(store->LeagueCount, 2);
  EXPECT_EQ(store->Names[1][0].view(), "Prva liga");
  // The file writes team 2's letter as 'B'; the store keeps it in lower case.
  EXPECT_EQ(store->TeamLetters[1].view(), "abc");
  EXPECT_EQ(store->TeamCount[1], 3);
  EXPECT_EQ(store->Names[1][2].view(), "Javor;FK Javor");
  // A team name is cut to 28 characters.
  EXPECT_EQ(store->Names[1][3].view(), "Dub s menom dlhsim nez dvads");
  // The terms are "ab21", "ca00bc13", the separator and "ba12."; the 40-character separator line
  // counts 4.
  EXPECT_EQ(store->ResultCount[1], 4 + 8 + 4 + 5);
  EXPECT_EQ(store->Names[2][0].view(), "Bez timov");
  EXPECT_EQ(store->TeamCount[2], 0);
  EXPECT_EQ(store->TeamLetters[2].size(), 0u);
  EXPECT_EQ(store->ResultCount[2], 4);
}

TEST_F(LoaderTest, BlankLinesOpenNoEmptyLeagueAndStillCountAsLines) {
  const std::string one = League("Prva", {"01ab21", kSep, "02ba11"});
  const std::string two = League("Druha", {"01aa00"});
  struct Case {
    std::string name, text;
    int first1, first2;
  };
  const Case cases[] = {
      {"as written", one + "\r\n" + two, 4, 11},
      {"blank first line", "\r\n" + one + "\r\n" + two, 5, 12},
      {"two blank lines between", one + "\r\n\r\n" + two, 4, 12},
      {"blank lines at the end", one + "\r\n" + two + "\r\n\r\n", 4, 11},
      {"CR only", "\r" + one + "\r\r" + two + "\r", 5, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    EXPECT_EQ(store->LeagueCount, 2);
    EXPECT_EQ(store->TeamCount[1], 2);
    EXPECT_EQ(store->TeamCount[2], 2);
    EXPECT_EQ(store->FirstResultLine[1], c.first1);
    EXPECT_EQ(store->FirstResultLine[2], c.first2);
    EXPECT_EQ(Buffer(1, 12), "ab21" + kSep + "ba11");
    EXPECT_EQ(Buffer(2, 4), "aa00");
  }
}

TEST_F(LoaderTest, IndexTakesTheLineAfterTheTeamLinesOnly) {
  // "02..." after a separator and "03..." after a result line start with "0" too.
  Load(League("Prva", {"01ab21", kSep, "02ba11", "03ab00"}) + "\r\n" +
       League("Druha", {"01aa00", "02bb00"}));
  EXPECT_EQ(store->FirstResultLine[1], 4);
  EXPECT_EQ(store->FirstResultLine[2], 12);
}

TEST_F(LoaderTest, LoadsTheLeagueWithSeparatorsAndEndMarkers) {
  Load(CrLf({"L Prva", "a Lipa", "b Javor", "01ab21", std::string(40, '\xC4'), "02ba11.xyz",
             "\xC4x", "03ab00", "", "L Druha", "x X", "01xx00"}));
  // In file order: "ab21", the long separator, "ba11.xyz" with the text after its end marker, the
  // short separator, "ab00". The first byte 0xC4 is enough to make a separator.
  EXPECT_EQ(store->ResultCount[1], 4 + 4 + 8 + 4 + 4);
  // A separator stands for one group of four, however long or short its line.
  EXPECT_EQ(Buffer(1, 24), "ab21" + kSep + "ba11.xyz" + kSep + "ab00");
  EXPECT_EQ(Buffer(2, 4), "xx00");
}

TEST_F(LoaderTest, EveryLeagueHoldsOnlyItsOwnCharacters) {
  Load(League("Prva", {"01ab21ba10ab33"}) + "\r\n" + League("Druha", {"01ab44"}));
  EXPECT_EQ(Buffer(1, 12), "ab21ba10ab33");
  // Asks for 12 characters and gets 4, so nothing of league 1's longer results trails behind.
  EXPECT_EQ(Buffer(2, 12), "ab44");
}

TEST_F(LoaderTest, LoadNeverWritesPastPosition2630) {
  // Validation counts 78 characters of each of these lines, a load up to 253.
  std::string line = "01" + std::string(253, 'a');
  line[2] = '.';  // the end marker first: nothing after it is counted as a match
  // A dot as 80th character gets the overlong line accepted, with 80 - 2 = 78 characters counted.
  line[79] = '.';
  Load(League("Liga", std::vector<std::string>(33, line)));
  // The count of 2574 stays under the limit although the load wants 33 * 253 = 8349 characters.
  // Ten lines fill 2530 places, and the 11th is cut after 100.
  ASSERT_EQ(store->ResultCount[1], 33 * 78);
  const std::string& results = store->Results[1];
  ASSERT_EQ(results.size(), 2630u);
  EXPECT_EQ(results[2630 - 1], 'a');
  EXPECT_EQ(results[2530 - 1], 'a');  // the 10th line from its first character
  // The 10th line begins after 9 * 253 = 2277 characters, and its dot at index 79 is the 78th
  // after the prefix: place 2355.
  EXPECT_EQ(results[2530 - 253 + 78 - 1], '.');
}

}  // namespace
