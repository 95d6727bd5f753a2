/*
 * Feeds the file's lines in order to FirstResultLineRule and collects the line numbers it accepts.
 */
#include "season/first_result_lines.h"

#include <algorithm>

#include "season/season.h"

std::vector<std::uint16_t> FindFirstResultLines(const SeasonFile& file) {
  std::vector<std::uint16_t> found;
  FirstResultLineRule rule;
  // The cap of 15000 keeps each number within 16 bits.
  const std::size_t count = std::min<std::size_t>(file.LineCount(), kMaxLines);
  for (std::size_t i = 1; i <= count; ++i) {
    if (rule.Starts(file.LineText(i, 1))) found.push_back(static_cast<std::uint16_t>(i));
  }
  return found;
}
