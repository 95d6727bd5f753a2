// Arbitrary bytes as a results table read by named columns (`--columns`) and rows kept by
// `--where`: the first line of the input is the options' text, the rest the CSV. A bad option must
// be refused with std::invalid_argument and bad input with ImportError, never a crash; every match
// read has two teams of its league, a real date and a score the reader could parse.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/read_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = bytes.find('\n');
  if (line_end == std::string_view::npos) return 0;
  // "roles|COL=VALUE|COL=VALUE": --columns (none: the layout told by the header), then
  // --where items.
  const std::string_view option = bytes.substr(0, line_end);
  GivenColumns given;
  try {
    const std::size_t bar = option.find('|');
    if (bar != 0) given = ParseGivenColumns(option.substr(0, bar));
    for (std::size_t at = bar; at != std::string_view::npos;) {
      const std::size_t next = option.find('|', at + 1);
      AddWhere(given, option.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
      at = next;
    }
  } catch (const std::invalid_argument&) {
    return 0;
  }
  std::vector<SourceLeague> leagues;
  try {
    leagues = ReadSource("fuzz.csv", bytes.substr(line_end + 1), &given);
  } catch (const ImportError&) {
    return 0;
  }
  for (const SourceLeague& league : leagues) {
    if (league.matches.size() > kMaxSourceMatches) std::abort();
    for (const SourceMatch& m : league.matches) {
      if (m.home >= league.teams.size() || m.away >= league.teams.size()) std::abort();
      if (league.teams[m.home].empty() || league.teams[m.away].empty()) std::abort();
      if (m.home_goals < 0 || m.home_goals > 999 || m.away_goals < 0 || m.away_goals > 999) {
        std::abort();
      }
      if (m.minute < -1 || m.minute >= 24 * 60) std::abort();
      // A shootout or overtime win is by one goal.
      if (m.decided != Decided::kRegulation && std::abs(m.home_goals - m.away_goals) != 1) {
        std::abort();
      }
    }
  }
  return 0;
}
