// Arbitrary bytes as a season's match archive: read, fitted to a season of a few matches and
// written again. Nothing may crash or throw; every row kept is in order, fits the season, and
// has as many odds as the header has odds columns, every fixture kept names two teams of its
// league; what is written reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "import/match_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> notes;
  MatchArchive archive = ReadMatchArchive("fuzz.csv", bytes, notes);
  if (archive.odds.size() != archive.rows.size() * archive.odds_columns.size() ||
      archive.fixture_odds.size() != archive.fixtures.size() * archive.odds_columns.size()) {
    std::abort();
  }
  const std::vector<CountedKey> season = {
      {1, 1, 3, 20, 1, 2}, {1, 2, 7, 2, 0, 0}, {2, 1, 1, 2, 3, 3}};
  FitArchiveToSeason("fuzz.csv", archive, season, notes);
  if (archive.odds.size() != archive.rows.size() * archive.odds_columns.size()) std::abort();
  for (std::size_t r = 0; r < archive.rows.size(); ++r) {
    const ArchiveRow& row = archive.rows[r];
    if (r > 0 && archive.rows[r - 1].order >= row.order && archive.rows[r - 1].league == row.league)
      std::abort();
    if (archive.Find(row.league, row.order) != &row) std::abort();
  }
  // A fixture kept is of two teams of its league's matches: of league 1 or 2 here.
  for (const ArchiveRow& f : archive.fixtures) {
    if (f.league < 1 || f.league > 2 || f.home == f.away || f.order != 0) std::abort();
  }
  for (const std::size_t f : NextRound(archive, 1)) {
    if (f >= archive.fixtures.size() || archive.fixtures[f].league != 1) std::abort();
  }
  const std::string written = WriteMatchArchive(archive);
  std::vector<std::string> again;
  const MatchArchive reread = ReadMatchArchive("fuzz.csv", written, again);
  if (!again.empty() || reread.rows.size() != archive.rows.size() ||
      reread.fixtures.size() != archive.fixtures.size() || WriteMatchArchive(reread) != written) {
    std::abort();
  }
  return 0;
}
