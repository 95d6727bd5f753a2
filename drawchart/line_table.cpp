#include "drawchart/line_table.h"

#include <algorithm>

#include "season/season_file.h"

namespace {
constexpr std::size_t kReadBufferLength = 255;
}

std::string_view LineTable::Text(std::size_t index) const {
  if (index < 1 || index > entries.size()) return {};
  return entries[index - 1].view();
}

std::uint8_t LineTable::Char(std::size_t index, std::size_t position) const {
  const std::string_view text = Text(index);
  if (position < 1 || position > text.size()) return 0;
  return static_cast<std::uint8_t>(text[position - 1]);
}

bool LineTable::Empty(std::size_t index) const {
  return Text(index).empty();
}

ChartEntry MakeChartEntry(std::string_view line) {
  line = line.substr(0, std::min(line.size(), kReadBufferLength));
  ChartEntry entry(line);
  if (line.empty() || line[0] < '0' || line[0] > '9') return entry;

  // Positions past the line's end read as 0, so the first comparison, made before any
  // length test, counts a draw on a line of at most 4 characters.
  const auto at = [line](std::size_t k) -> char { return k <= line.size() ? line[k - 1] : '\0'; };
  // The position is wider than 8 bits: with 8 bits it would wrap from 253 to 1 on a line of
  // 254 or 255 characters and never reach the end.
  std::uint8_t draws = 0;
  std::size_t k = 5;
  do {
    if (at(k + 1) == at(k)) ++draws;
    k += 4;
  } while (k < line.size());
  const std::size_t matches = line.size() >= 2 ? (line.size() - 2) / 4 : 0;

  for (std::size_t i = entry.size(); i < 4; ++i) entry.push_back('\0');
  entry[2] = static_cast<char>(draws);
  entry[3] = static_cast<char>(matches);
  return entry;
}

LineTable ReadLineTable(std::string_view bytes) {
  LineTable table;
  const std::vector<SeasonFile::Line> lines = SplitLines(bytes);
  const std::size_t kept = std::min(lines.size(), kMaxChartLines);
  table.entries.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    table.entries.push_back(MakeChartEntry(bytes.substr(lines[i].start, lines[i].length)));
  }
  return table;
}
