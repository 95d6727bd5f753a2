/*
 * Sends one fixed document through OutputWriter as text, CSV and JSON and compares the complete
 * output. Write makes the same calls for each format, and the column kinds in the two tables
 * decide what appears where. Tables are opened with Begin, filled and closed with End one after
 * the other, and Finish comes last. A change to the shared tables, rows or Write therefore shifts
 * several expected texts at once.
 */
#include "shell/output_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Two tables and document fields around them, in every format: what each format keeps.
const Table kPlayers{"players",
                     {AllColumn("name", "Name"), AllColumn("goals", "Goals", true),
                      TextColumn("Note"), DataColumn("club"), DataColumn("share"),
                      DataColumn("home", "split"), DataColumn("away", "split")},
                     {"club", "name", "split", "goals", "share"}};
// Its row of 2 and 3 shows up in the CSV alone; text and JSON leave the whole table out.
const Table kTotals{"", {DataColumn("players"), AllColumn("goals", "Goals", true)}, {}, kInCsv};

// The Total row goes through AddTextOnly and so is expected in the text table but in neither CSV
// nor JSON.
std::string Write(OutputFormat format, const std::vector<Row>& rows, bool bom = false) {
  std::ostringstream text;
  OutputWriter out(text, format, bom);
  out.Field("format", "test");
  out.Line("Title");
  out.Begin(kPlayers);
  for (const Row& row : rows) out.Add(row);
  out.AddTextOnly({"Total", "3"});
  out.End();
  out.Begin(kTotals);
  out.Add({2, 3});
  out.End();
  out.Field("total", {{"goals", 3}});
  out.Line("note");
  EXPECT_TRUE(out.Finish());
  return text.str();
}

// Values are matched to the columns of kPlayers by position, seven to a row, the hidden ones
// included.
const std::vector<Row> kRows = {
    {"Žilina, \"B\"", 12, "x", nullptr, Decimal{"52.3"}, true, 1.5},
    {"Ann", -1, "", "Club", Decimal{"100.0"}, false, nullptr},
};

// The first name is 11 characters but 12 bytes in UTF-8; counting bytes would push Goals one place
// out of line.
TEST(OutputWriter, TextTableWidthsInCharactersNumbersRightTrailingBlanksCut) {
  EXPECT_EQ(Write(OutputFormat::kText, kRows),
            "Title\n"
            "Name         Goals  Note\n"
            "Žilina, \"B\"     12  x\n"
            "Ann             -1\n"
            "Total            3\n"
            "note\n");
}

// The name is quoted for its comma and its quotes are doubled. Grouped columns get the group as
// prefix: home in split becomes split_home.
TEST(OutputWriter, CsvQuotesWhereNeededNullIsEmptyBlocksAfterAnEmptyLine) {
  EXPECT_EQ(Write(OutputFormat::kCsv, kRows, true),
            "\xEF\xBB\xBF"
            "name,goals,club,share,split_home,split_away\r\n"
            "\"Žilina, \"\"B\"\"\",12,,52.3,true,1.5\r\n"
            "Ann,-1,Club,100.0,false,\r\n"
            "\r\n"
            "players,goals\r\n"
            "2,3\r\n");
}

// Keys in a row follow the last list of kPlayers, not the column order, and home and away are
// nested under split.
TEST(OutputWriter, JsonStreamedAsTheWholeDocumentWouldBeDumped) {
  const Json expected = {{"format", "test"},
                         {"players",
                          {{{"club", nullptr},
                            {"name", "Žilina, \"B\""},
                            {"split", {{"home", true}, {"away", 1.5}}},
                            {"goals", 12},
                            {"share", 52.3}},
                           {{"club", "Club"},
                            {"name", "Ann"},
                            {"split", {{"home", false}, {"away", nullptr}}},
                            {"goals", -1},
                            {"share", 100.0}}}},
                         {"total", {{"goals", 3}}}};
  EXPECT_EQ(Write(OutputFormat::kJson, kRows), expected.dump(2) + "\n");
  // No rows: an empty array, as a dump writes it.
  const Json empty = {{"format", "test"}, {"players", Json::array()}, {"total", {{"goals", 3}}}};
  EXPECT_EQ(Write(OutputFormat::kJson, {}), empty.dump(2) + "\n");
}

// The stream is bad before the first write, yet the calls in between must run through and leave
// the report to Finish.
TEST(OutputWriter, AFailedStreamIsReported) {
  std::ostringstream text;
  text.setstate(std::ios::badbit);
  OutputWriter out(text, OutputFormat::kCsv);
  out.Begin(kTotals);
  out.Add({1, 2});
  out.End();
  EXPECT_FALSE(out.Finish());
}

}  // namespace
