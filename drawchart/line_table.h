// The season file as the chart viewer sees it: the first 14 characters of every line, and
// for a result line its draw and match counts in place of the entry's 3rd and 4th characters.
// Read once, completely, before anything is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "season/short_text.h"

inline constexpr std::size_t kMaxChartLines = 4280;
inline constexpr std::size_t kChartEntryLength = 14;

using ChartEntry = ShortText<kChartEntryLength>;

struct LineTable {
  std::vector<ChartEntry> entries;  // line i (from 1) is entries[i - 1]; the first 4280 lines

  // Lines read (the display's `total`).
  std::uint16_t Total() const { return static_cast<std::uint16_t>(entries.size()); }
  // Character `position` (from 1) of entry `index` (from 1); 0 past the entry's end, and
  // every entry past the last line read is empty.
  std::uint8_t Char(std::size_t index, std::size_t position) const;
  bool Empty(std::size_t index) const;
  std::string_view Text(std::size_t index) const;
};

// The entry of one line (already cut to the 255 characters of the read buffer). A result
// line's entry is at least 4 characters long so that it always holds its two counts.
ChartEntry MakeChartEntry(std::string_view line);

// Every line of the file's bytes, by the season line rules, up to the table's capacity.
LineTable ReadLineTable(std::string_view bytes);
