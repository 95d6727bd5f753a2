/*
 * Checks how common typing slips in a season text are reported and mended. ListSeasonProblems
 * gives the findings, their totals and a flag for a text that cannot load; FormatProblem turns a
 * finding into "file:line:column: reason". MendSeasonText works on the same text separately and
 * returns the new bytes with a list of changes. The tests start from one clean text, damage it in
 * a known way, and expect the findings to point at the damage and the mending to undo it where
 * that is possible.
 */
#include "season/season_slips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/season_mend.h"

namespace {

// Two leagues as they should be written; each slip below is one way of getting it wrong.
const std::vector<std::string> kClean = {"L Liga",           "a Lipa", "b Javor", "01ab21ba00",
                                         "\xC4\xC4\xC4\xC4", "02ab12", "",        "M Druha",
                                         "x Xeno",           "y Yeti", "01xy00"};

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// kClean with line `n` (from 1) replaced by the given lines (none: removed).
std::string With(std::size_t n, std::vector<std::string> replacement) {
  std::vector<std::string> lines = kClean;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(n - 1));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(n - 1), replacement.begin(),
               replacement.end());
  return Join(lines);
}

// The fixed name "f" stands for the path, so expected findings begin "f:".
std::vector<std::string> Listed(const CheckListing& listing) {
  std::vector<std::string> listed;
  for (const SeasonProblem& p : listing.problems) {
    listed.push_back(FormatProblem("f", p));
  }
  return listed;
}

// One slip could set off many follow-up errors, so the whole listing must be equal to a single
// finding. Columns point at the first wrong character: the blanks after the ten characters of
// "01ab21ba00" are reported at 11, the colon in "01ab2:1" at 6.
TEST(SeasonSlips, EachSlipIsNamedOnceWhereItHappened) {
  struct Case {
    const char* slip;
    std::string text;
    std::string finding;
    bool mended;  // --fix gives back kClean byte for byte
  };
  const std::string colon = "a colon typed in a score";
  const std::vector<Case> cases = {
      {"LF line ends", Join(kClean, "\n"),
       "f:1:7: line ends are LF only; an LF alone is read as a character, not a line end; "
       "season files end lines with CR LF (--fix mends this); the findings below read the file "
       "with its LF lines as lines",
       true},
      {"tab after a team letter", With(3, {"b\tJavor"}),
       "f:3:2: a tab after the team letter: a space separates the letter from the name (--fix "
       "mends this)",
       true},
      {"blank line missing between leagues", With(7, {}),
       "f:7: a blank line is missing before league 2's name line?", false},
      {"blanks at the end", With(4, {"01ab21ba00  "}),
       "f:4:11: 2 blanks at the end of the line (--fix mends this)", true},
      {"a colon in a score", With(4, {"01ab2:1ba00"}),
       "f:4:6: a colon typed in a score: a match group is two letters and two score characters, "
       "as ab21",
       false},
      {"---- for the separator", With(5, {"----"}),
       "f:5:1: '-' or '=' typed for a separator line: the format's separator is the code page "
       "437 line character 0xC4 (--fix mends this)",
       true},
      {"==== for the separator", With(5, {"======"}),
       "f:5:1: '-' or '=' typed for a separator line: the format's separator is the code page "
       "437 line character 0xC4 (--fix mends this)",
       true},
      {"blank line before the results", With(3, {"b Javor", ""}),
       "f:4: a blank line between the team lines and the results of league 1? a blank line ends "
       "a league",
       false},
      {"byte order mark", "\xEF\xBB\xBF" + Join(kClean),
       "f:1:1: UTF-8 byte order mark at the start of the file (--fix mends this)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slip);
    const CheckListing listing = ListSeasonProblems(c.text);
    EXPECT_TRUE(listing.refused);
    EXPECT_EQ(Listed(listing), std::vector<std::string>{c.finding});
    EXPECT_EQ(listing.summary.refusals, 1u);
    const std::string mended = MendSeasonText(c.text).bytes;
    // A slip whose right text is only a guess is left as it is: mending such a text must not make
    // it load.
    if (c.mended) {
      EXPECT_EQ(mended, Join(kClean));
    } else {
      EXPECT_TRUE(ListSeasonProblems(mended).refused);
    }
  }
}

// A slip does not hide a real mistake elsewhere, and that one keeps its place in the editor's
// lines, not the program's.
TEST(SeasonSlips, WhatDoesNotFollowFromTheSlipIsStillListed) {
  std::vector<std::string> lines = kClean;
  lines[3] = "01ab21bx00  ";
  lines[9] = "y\tYeti";
  EXPECT_EQ(Listed(ListSeasonProblems(Join(lines, "\n"))),
            (std::vector<std::string>{
                "f:1:7: line ends are LF only; an LF alone is read as a character, not a line "
                "end; season files end lines with CR LF (--fix mends this); the findings below "
                "read the file with its LF lines as lines",
                "f:4:8: 'x' names no team of league 1",
                "f:4:11: 2 blanks at the end of the line (--fix mends this)",
                "f:10:2: a tab after the team letter: a space separates the letter from the name "
                "(--fix mends this)"}));
}

// What loads keeps its findings; blanks at the end of a name are a warning beside them, and
// columns count a UTF-8 character as one.
TEST(SeasonSlips, ColumnsAreTheEditorsAndALoadingFileOnlyGetsWarnings) {
  std::vector<std::string> lines = kClean;
  // The í takes two bytes but one column, so it is reported at 4 and the blank, the eighth byte,
  // at 7.
  lines[1] = "a L\xC3\xADpa ";
  lines[3] = "01ab21ba00";
  const CheckListing listing = ListSeasonProblems(Join(lines));
  EXPECT_FALSE(listing.refused);
  EXPECT_EQ(Listed(listing),
            (std::vector<std::string>{
                "f:2:4: warning: UTF-8 text (U+00ED) in a code page 437 file shows as other "
                "characters (--fix mends this)",
                "f:2:7: warning: 1 blank at the end of the line (--fix mends this)"}));
  // The second argument is a byte position from 1. The colon is byte 7, behind two letters of two
  // bytes each, and so in column 5.
  EXPECT_EQ(EditorColumn("a \xC5\xA1\xC3\xAD:", 7), 5u);
  EXPECT_EQ(EditorColumn("a \xC4\xC4x", 5), 5u);  // code page 437 bytes count one each
  // A position past the end of the line counts one column for each missing byte.
  EXPECT_EQ(EditorColumn("ab", 5), 5u);
}

// For a text of another kind, other holds the one sentence to show and problems stays empty, so
// the user does not get an error for every line. The kind is recognised behind a byte order mark
// or a blank first line as well.
TEST(SeasonSlips, AFileThatIsPlainlySomethingElseGetsOneLine) {
  struct Case {
    std::string text;
    std::string said;
  };
  // The literals are split after the hex escapes because D and E are hex digits and would be taken
  // into them. The binary sample gives its length, 10, since it contains zero bytes.
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF"
       "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR\r\nE0,11/08/2023,20:00,Burnley,Man "
       "City,0,3,A\r\n",
       "looks like a football-data.co.uk CSV; use leaguestats import"},
      {"Date,Visitor,G,Home,G,,Att.\n2015-10-07,Montreal,3,Toronto,1,,1\n",
       "looks like a hockey-reference schedule CSV; use leaguestats import"},
      {"{\n  \"name\": \"Liga\",\n  \"matches\": []\n}\n",
       "looks like an openfootball JSON file; use leaguestats import"},
      {"\n<!DOCTYPE html>\n<html><body>results</body></html>\n",
       "looks like an HTML page, not a season file; save the results as CSV and use leaguestats "
       "import"},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "looks like binary data, not a season file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const CheckListing listing = ListSeasonProblems(c.text);
    EXPECT_TRUE(listing.refused);
    EXPECT_EQ(listing.other, c.said);
    EXPECT_TRUE(listing.problems.empty());
    EXPECT_EQ(OtherFileKind(c.text), c.said);
  }
  // A season that loads is a season, whatever its first line looks like.
  EXPECT_EQ(OtherFileKind(Join({"L a,b,c,d", "a A", "b B", "01ab21"})), "");
}

TEST(SeasonSlips, FixMendsTheBlankLinesAndTheLastLineEnd) {
  std::string text = "\r\n\r\n" + Join(kClean);
  // Together with the blank line already there this makes three in a row. One has to stay, as it
  // separates the leagues, so two are removed.
  text.insert(text.find("M Druha"), "\r\n\r\n");
  // Drops the CR LF of the last line.
  text.resize(text.size() - 2);
  const MendedSeason mended = MendSeasonText(text);
  EXPECT_EQ(mended.bytes, Join(kClean));
  EXPECT_EQ(mended.changes,
            (std::vector<std::string>{"removed 2 blank lines at the start",
                                      "removed 2 blank lines of two or more in a row",
                                      "added the line end the last line lacked"}));
}

// Past the cap the listing says how many more there are, and stops.
TEST(SeasonSlips, TheListingStopsAtItsCap) {
  std::string text = Join({"L Liga", "a A", "b B"});
  for (int i = 0; i < 600; ++i) text += "01ab21  \r\n";
  const CheckListing listing = ListSeasonProblems(text);
  ASSERT_EQ(listing.problems.size(), 501u);
  EXPECT_EQ(listing.summary.refusals, 600u);
  EXPECT_EQ(listing.problems.back().reason, "100 more problems are not listed");
}

}  // namespace
