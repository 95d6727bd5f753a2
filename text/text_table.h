// Tables kept as text in data/ and compiled into the program: a row a line, its fields apart
// by "|", the items of a list field apart by ",", "-" for a field with nothing; blank lines and
// lines that start with "#" are no rows. Every function here is constexpr, so a table is read
// as the program is compiled and a row it cannot read fails the build.
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace text_table {

constexpr std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r";
  while (!text.empty() && kBlank.find(text.front()) != std::string_view::npos) {
    text.remove_prefix(1);
  }
  while (!text.empty() && kBlank.find(text.back()) != std::string_view::npos) {
    text.remove_suffix(1);
  }
  return text;
}

// The text before the first `separator` (all of it when there is none), trimmed; it and the
// separator are taken off `text`.
constexpr std::string_view TakeField(std::string_view& text, char separator) {
  const std::size_t end = std::min(text.find(separator), text.size());
  const std::string_view field = Trimmed(text.substr(0, end));
  text.remove_prefix(std::min(end + 1, text.size()));
  return field;
}

// A row's fields, "" for "-"; a row of more or fewer fails.
template <std::size_t kFields>
constexpr std::array<std::string_view, kFields> Cells(std::string_view row) {
  std::array<std::string_view, kFields> cells{};
  for (std::string_view& cell : cells) {
    if (row.empty()) throw std::invalid_argument("a table's row lacks a field");
    cell = TakeField(row, '|');
    if (cell == "-") cell = {};
  }
  if (!row.empty()) throw std::invalid_argument("a table's row has a field too many");
  return cells;
}

// Whether the list field holds `item`.
constexpr bool ListHolds(std::string_view list, std::string_view item) {
  while (!list.empty()) {
    if (TakeField(list, ',') == item) return true;
  }
  return false;
}

// Calls take(row) for every row of the table, the line without its end.
template <typename Take>
constexpr void ForEachRow(std::string_view table, Take take) {
  while (!table.empty()) {
    const std::string_view line = TakeField(table, '\n');
    if (!line.empty() && line.front() != '#') take(line);
  }
}

}  // namespace text_table
