/*
 * Checks how text_table splits text into rows, rows into a fixed number of fields and list fields
 * into items, with edge cases for blanks, comments and wrong field counts.
 */
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using text_table::Cells;
using text_table::ForEachRow;
using text_table::ListHolds;

TEST(TextTable, RowsAreTheLinesThatAreNoCommentAndCellsAreTrimmed) {
  std::vector<std::string> rows;
  // The "\r" is trimmed before the field is compared with "-", so the third cell of the first row
  // comes out empty, and the line of two blanks is no row.
  ForEachRow("# a comment | x\n\nA | b, c | -\r\n  \n D|e|f", [&](std::string_view row) {
    const auto [first, second, third] = Cells<3>(row);
    rows.push_back(std::string(first) + "/" + std::string(second) + "/" + std::string(third));
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"A/b, c/", "D/e/f"}));
}

TEST(TextTable, ARowOfAnotherNumberOfFieldsIsRefused) {
  EXPECT_THROW(Cells<3>("a | b"), std::invalid_argument);
  // After two fields "c" is still left in the row, which makes it one too many.
  EXPECT_THROW(Cells<2>("a | b | c"), std::invalid_argument);
}

TEST(TextTable, AListHoldsWholeItemsOnly) {
  const struct {
    std::string_view list, item;
    bool holds;
  } cases[] = {
      {"E0, en.1", "E0", true},
      {"E0, en.1", "en.1", true},
      {"E0, en.1", "E", false},
      {"E0, en.1", "", false},
      {"E0, en.1", "E0, en.1", false},
      {"", "", false},
      {"premier league", "premier league", true},
      {"St. Louis Blues", "St. Louis", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListHolds(c.list, c.item), c.holds) << c.list << "/" << c.item;
}

}  // namespace
