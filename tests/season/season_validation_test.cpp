/*
 * Tests the rules a season must keep, and the exact place and wording reported when it breaks one.
 * Check feeds bytes straight into a fresh store, without a file, and runs the rules in one of two
 * modes: stop at the first refusal, as the program does, or collect every problem, warnings
 * included. Listed turns the collected problems into plain strings, which the tests compare as
 * whole lists, order included. One test goes through ReadSeason and real files instead, because
 * its messages depend on the file system.
 */
#include "season/season_validation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "season/season_reader.h"
#include "support/temp_dir.h"

namespace {

const std::string kSep = "\xC4\xC4\xC4\xC4";

std::string Lines(std::initializer_list<std::string_view> lines) {
  return CrLf(lines);
}

// A league of three teams a, b, c and its result lines.
std::string Liga(std::initializer_list<std::string_view> results) {
  std::string text = Lines({"L Liga", "a Lipa", "b Javor", "c Dub"});
  for (std::string_view line : results) text += std::string(line) + "\r\n";
  return text;
}

std::vector<SeasonProblem> Check(std::string_view text, ValidationMode mode) {
  auto store = std::make_unique<Season>();
  store->SeasonFile.bytes = text;
  // The lines must be indexed before the rules run, since setting the bytes directly skips the
  // reading of a file.
  store->SeasonFile.IndexLines();
  return ValidateSeasonRules(*store, store->SeasonFile, mode);
}

// "line:column: reason" of every problem, warnings marked as FormatProblem marks them.
std::vector<std::string> Listed(std::string_view text) {
  std::vector<std::string> listed;
  for (const SeasonProblem& p : Check(text, ValidationMode::kEveryProblem)) {
    // With an empty file name the text starts with the colon that would follow the name; substr
    // drops it. A problem without a line number then starts with a blank, which is dropped too.
    const std::string line = FormatProblem("", p).substr(1);
    listed.push_back(line.starts_with(' ') ? line.substr(1) : line);
  }
  return listed;
}

TEST(SeasonValidation, TheProgramRefusesTheFirstTypoWithItsLineAndColumn) {
  struct Case {
    std::string name, text, box, where;  // where: "line:column: reason", "" when accepted
  };
  // Lines and columns count from 1, and the two-character prefix is included. In "02ba10cx!0" the
  // 'x' is column 8; the '!' after it is not reported, since the first typo ends the check in this
  // mode. An incomplete group is placed where it begins: column 7 for the single "c" in "01ab21c".
  const Case cases[] = {
      {"score that is no score", Liga({"01ab2-"}), "V riadku 5 je chybny znak !",
       "5:6: '-' is not a score character (0-9, A-Z)"},
      {"lower-case score", Liga({"01ab2a"}), "V riadku 5 je chybny znak !",
       "5:6: 'a' is not a score character (0-9, A-Z)"},
      {"letter of no team", Liga({"01az21"}), "V riadku 5 je chybny znak !",
       "5:4: 'z' names no team of league 1"},
      {"the first typo of the league is the one", Liga({"01ab21", "02ba10cx!0"}),
       "V riadku 6 je chybny znak !", "6:8: 'x' names no team of league 1"},
      {"in the second league", Liga({"01ab21"}) + "\r\n" + Lines({"M Druha", "x X", "01xy00"}),
       "V riadku 9 je chybny znak !", "9:4: 'y' names no team of league 2"},
      {"a control byte is never shown raw",
       Liga({"01a\x1b"
             "21"}),
       "V riadku 5 je chybny znak !", "5:4: byte 0x1B names no team of league 1"},
      {"a dot inside a group is no end marker", Liga({"01ab21c."}), "V riadku 5 je chybny znak !",
       "5:8: the end marker '.' must stand where a match group begins"},
      {"upper-case letters name their teams", Liga({"01aB21CaZ0"}), "", ""},
      {"after the end marker nothing is checked", Liga({"01ab21.zz-", "02!!!!"}), "", ""},
      {"separators at the start and twice in a row",
       Liga({"01", kSep, "02ab21", kSep, kSep, "03ba00"}), "", ""},
      // The refusals of before keep their box texts and say where, too.
      {"incomplete group", Liga({"01ab21c"}), "V riadku je nejaky znak naviac !",
       "5:7: 5 characters after the line prefix: match groups have 4"},
      {"line over 80 characters", Liga({"01" + std::string(80, '0')}),
       "V riadku je nejaky znak naviac !",
       "5:81: result line longer than 80 characters (at most 19 match groups)"},
      {"one-character line", Liga({"01ab21", "x"}), "V riadku je nejaky znak naviac !",
       "6:2: a line of one character (a line holds at least two)"},
      {"no result line", Lines({"L Liga", "a Lipa"}), "nenasiel sa zaciatok vysledkov ligy 1",
       "1: league 1 has no result line"},
      {"results not starting with 0", Liga({"11ab21"}), "nenasiel sa zaciatok vysledkov ligy 1",
       "5:1: the first result line of league 1 must start with '0'"},
      {"team line after the results", Liga({"01ab21", "d Buk", "01ab10"}),
       "nenasiel sa zaciatok vysledkov ligy 1",
       "7:1: a line starting with '0' right after a line starting with a letter reads as the "
       "start of a league's results"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problems = Check(c.text, ValidationMode::kFirstRefusal);
    if (c.box.empty()) {
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty vector.
      EXPECT_TRUE(problems.empty()) << FormatProblem("", problems.front());
      continue;
    }
    // Must be fatal: the lines below read the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].box, c.box);
    EXPECT_EQ(FormatProblem("", problems[0]).substr(1), c.where);
  }
}

TEST(SeasonValidation, AStoreFilledBeforeTheTypoRulesIsTheStoreOfBefore) {
  // The group rules come after everything else: a season they refuse has its store filled
  // already, which the records' tests rely on to load such groups past them.
  auto store = std::make_unique<Season>();
  store->SeasonFile.bytes = Liga({"01az21"});
  store->SeasonFile.IndexLines();
  // The letter 'z' belongs to no team, so the season is refused, yet the count, letters and result
  // length below must be there.
  ASSERT_EQ(ValidateSeasonRules(*store, store->SeasonFile, ValidationMode::kFirstRefusal).size(),
            1u);
  EXPECT_EQ(store->LeagueCount, 1);
  EXPECT_EQ(store->TeamLetters[1].view(), "abc");
  EXPECT_EQ(store->ResultCount[1], 4);
}

TEST(SeasonValidation, CheckListsEveryProblemWithItsPlace) {
  struct Case {
    std::string name, text;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"every refusal, not only the first",
       Liga({"01az2-", "02ab21", "03ba!0", "04" + std::string(81, '0'), "05ab1-"}) + "\r\n" +
           Lines({"M Druha", "x X", "y Y", "01xq00"}),
       {"5:4: 'z' names no team of league 1", "7:5: '!' is not a score character (0-9, A-Z)",
        // Past a line of the wrong length every group is shifted: none is listed.
        "8:81: result line longer than 80 characters (at most 19 match groups)",
        "14:4: 'q' names no team of league 2"}},
      {"LF only",
       "L Liga\na Lipa\nb Javor\n01ab21\n",
       {"1: league 1 has no result line",
        "1:7: warning: line ends are LF only; an LF alone is read as a character, not a line "
        "end; season files end lines with CR LF (--fix mends this)",
        "1:15: warning: league name longer than 12 characters: the overview shows its first 12"}},
      {"one LF among CR LF",
       Lines({"L Liga", "a Lipa", "b Javor\n", "01ab21"}),
       {"3:8: warning: mixed line ends: 1 of 5 are not CR LF; an LF alone is read as a "
        "character, not a line end; season files end lines with CR LF (--fix mends this)"}},
      {"UTF-8 names",
       Lines({"L Liga", "a M\xC3\xBCnchen", "b K\xC3\xB6ln \xC3\xBC", "01ab21"}),
       {"2:4: warning: UTF-8 text (U+00FC) in a code page 437 file shows as other characters "
        "(--fix mends this)",
        "3:4: warning: UTF-8 text (U+00F6) in a code page 437 file shows as other characters "
        "(--fix mends this)"}},
      {"byte order mark",
       "\xEF\xBB\xBF" + Liga({"01ab21"}),
       // The program reads its bytes as the start of the name line.
       {"1:1: the first result line of league 1 must start with '0'",
        "1:1: warning: UTF-8 byte order mark at the start of the file (--fix mends this)",
        "1:7: 7 characters after the line prefix: match groups have 4",
        "5:1: a line starting with '0' right after a line starting with a letter reads as the "
        "start of a league's results"}},
      {"code page 437 text is no UTF-8",
       Lines({"L Liga", "a M\x81nchen", "b Javor", "01ab21"}),
       {}},
      {"letter used twice",
       Lines({"L Liga", "a Lipa", "A Javor", "01aa21"}),
       {"3:1: warning: letter 'a' is team 1's already: its matches count for this team",
        "4:3: warning: a team plays itself"}},
      {"team letter that is no letter",
       Lines({"L Liga", "1 Lipa", "b Javor", "01bb21"}),
       {"2:1: warning: team letter '1' is no letter a-z: no match group can name this team",
        "4:3: warning: a team plays itself"}},
      {"team plays itself", Liga({"01ab21cC00"}), {"5:7: warning: a team plays itself"}},
      {"long league name",
       Lines({"L Prva liga Slovenska", "a Lipa", "b Javor", "01ab21"}),
       {"1:15: warning: league name longer than 12 characters: the overview shows its first 12"}},
      {"blank lines",
       "\r\n" + Liga({"01ab21"}) + "\r\n\r\n" + Liga({"01ab21"}) + "\r\n\r\n",
       {"1: warning: blank line at the start of the file (--fix mends this)",
        "8: warning: blank lines in a row: leagues are separated by one (--fix mends this)",
        "14: warning: blank line at the end of the file (--fix mends this)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listed(c.text), c.listed);
  }
}

TEST(SeasonValidation, EveryBundledSeasonHasNoProblemAtAll) {
  // Counted so that an empty directory cannot pass unnoticed. Adding or removing an example means
  // changing the number below.
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LS_FIXTURES "/examples")) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes));
    EXPECT_EQ(Listed(bytes), std::vector<std::string>{});
    ++files;
  }
  EXPECT_EQ(files, 5);
}

TEST(SeasonValidation, AHostileFileListsAtMostFiveHundredProblems) {
  // The file stays within the other limits, with about 4000 lines and 8 result characters, so the
  // cap on the list is what is tested.
  std::string text = Lines({"L Liga", "a Lipa"});
  for (int i = 0; i < 2000; ++i) text += "0x\r\n";  // no match group, all one league
  // Goes in before the first "0x", which makes it the league's first result line. Its two groups
  // name an unknown team and give one problem each.
  text.insert(text.find("0x"), "01zz00zz00\r\n");
  // Each of these one-character lines is a problem, which makes 2 + 2000 = 2002 in all.
  for (int i = 0; i < 2000; ++i) text += "9\r\n";
  const auto listed = Listed(text);
  // 500 problems and the line that sums up the rest, which comes first: 2002 - 500 = 1502.
  ASSERT_EQ(listed.size(), 501u);
  EXPECT_EQ(listed.front(), "warning: 1502 more problems are not listed");
}

// The program says where on standard error, and why a file that exists cannot be read.
TEST(SeasonValidation, RefusalsOfTheProgramCarryTheirEnglishLine) {
  TempDir dir;
  auto store = std::make_unique<Season>();
  store->CurrentYear.assign("2024");
  // The message of the error box and the line said once the terminal is restored.
  struct Refusal {
    std::string message, detail;
  };
  // Reads whatever stands at the path at the time of the call, so the steps below change the
  // directory and ask again. The "ERROR: " in front is added here and is not part of the box text.
  // An accepted season gives two empty strings.
  auto refusal = [&]() -> Refusal {
    const std::optional<SeasonProblem> problem = ReadSeason(*store, dir.str());
    if (!problem) return {};
    return {"ERROR: " + problem->box, FormatProblem(problem->file, *problem)};
  };
  dir.Write("Year2024.txt", Liga({"01ab2-"}));
  Refusal exit = refusal();
  EXPECT_EQ(exit.message, "ERROR: V riadku 5 je chybny znak !");
  EXPECT_EQ(exit.detail, "Year2024.txt:5:6: '-' is not a score character (0-9, A-Z)");

  std::filesystem::remove(dir.path() / "Year2024.txt");
  exit = refusal();
  EXPECT_EQ(exit.message, "ERROR: subor Year200?.txt sa nenasiel.");
  EXPECT_EQ(exit.detail, "Year2024.txt: No such file or directory");

  // The path must be free first, which is why the file is removed above and this directory again
  // below.
  std::filesystem::create_directory(dir.path() / "Year2024.txt");
  EXPECT_EQ(refusal().detail, "Year2024.txt: is a directory");
  std::filesystem::remove(dir.path() / "Year2024.txt");

  dir.Write("Year2024.txt", Liga({"01ab21"}));
  std::filesystem::permissions(dir.path() / "Year2024.txt", std::filesystem::perms::none);
  // The permission bits do not stop root, so the refusal can be expected only from an ordinary
  // user. The box text is the one for a missing file; just the detail line tells the two apart.
  if (::geteuid() != 0) {  // root reads it anyway
    exit = refusal();
    EXPECT_EQ(exit.message, "ERROR: subor Year200?.txt sa nenasiel.");
    EXPECT_EQ(exit.detail, "Year2024.txt: Permission denied");
  }
}

TEST(SeasonValidation, NamesArePrintedWithoutTheirControlBytes) {
  EXPECT_EQ(PrintableName("Year2024.txt"), "Year2024.txt");
  // ESC and the line feed become a backslash, 'x' and two lower-case hex digits. The backslash
  // already in the name stays single, and so do the two UTF-8 bytes of the u with two dots.
  EXPECT_EQ(PrintableName("a\x1b[2Jb\\c\xC3\xBC\n"), "a\\x1b[2Jb\\c\xC3\xBC\\x0a");
}

}  // namespace

namespace {

// A control byte anywhere in a long name is found at its own column, and the bytes a name may
// hold (code page 437 above 0x7F, a blank) are none.
TEST(SeasonValidation, CheckFindsAControlByteAnywhereInAName) {
  const std::string name = "Sparta Praha a Bohemians 1905";  // 29 bytes: past three words
  struct Case {
    std::size_t at;  // byte of the name replaced, from 0
    char byte;
  };
  // Places 7 and 8 lie on either side of the first 8-byte boundary, 15 ends the second word, and
  // 28 is the last byte, in the tail behind the third. The values include 0x7F, which counts as a
  // control byte although it lies above the printable characters.
  const Case cases[] = {{0, '\x01'}, {7, '\x1B'}, {8, '\x7F'}, {15, '\x1F'}, {28, '\x07'}};
  for (const Case& c : cases) {
    std::string team = name;
    team[c.at] = c.byte;
    const std::vector<std::string> listed =
        Listed(Lines({"L Liga", "a " + team, "b Javor", "01ab21"}));
    ASSERT_EQ(listed.size(), 1u) << c.at;
    // The letter and the blank take columns 1 and 2, so byte 0 of the name is column 3 and byte 28
    // is column 31.
    EXPECT_TRUE(listed[0].starts_with("2:" + std::to_string(3 + c.at) + ": warning: byte 0x"))
        << listed[0];
  }
  // These high bytes form no valid UTF-8, so the warning about UTF-8 text must stay away as well.
  EXPECT_TRUE(
      Listed(Lines({"L Liga", "a \x80\x9A\xFF\xC4 Dukla \xA0Praha T\xFE", "b Javor", "01ab21"}))
          .empty());
}

}  // namespace
