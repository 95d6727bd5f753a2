// Arbitrary bytes as a downloaded results file: read by whichever reader its content names,
// split as a league of more than 24 teams is, then written as a season. Bad input must end in
// ImportError, never a crash; a season the writer accepts must pass its own check (and its match
// archive, fixtures included, must read back), so a refusal
// that says the written bytes do not load or give other records is a fault of the writer and
// aborts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bundled_clubs.h"
#include "import/league_split.h"
#include "import/match_archive.h"
#include "import/read_source.h"
#include "import/season_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<SourceLeague> leagues;
  try {
    leagues = ReadSource("fuzz.csv", bytes);
  } catch (const ImportError&) {
    return 0;
  }
  for (SourceLeague& whole : leagues) {
    // A league of more than 24 teams is split as import splits it, each part written.
    std::vector<LeaguePart> parts;
    try {
      parts = SplitLargeLeague(std::move(whole), {2014, 2015}, BundledClubs());
    } catch (const ImportError&) {
      continue;
    }
    for (const LeaguePart& part : parts) {
      const SourceLeague& league = part.league;
      try {
        const BuiltSeason season =
            BuildSeason({{&league, league.data_name}}, 2024, nullptr, BundledClubs());
        for (std::size_t i = 0; i + 1 < season.bytes.size(); ++i) {
          // Only line ends are control bytes in a written season.
          const auto b = static_cast<unsigned char>(season.bytes[i]);
          if (b < 0x20 && !(b == '\r' && season.bytes[i + 1] == '\n') && b != '\n') std::abort();
        }
        // The archive written beside it, its fixtures too, reads back whole.
        std::vector<std::string> notes;
        const MatchArchive archive = ReadMatchArchive("fuzz", season.archive_bytes, notes);
        if (!notes.empty() ||
            archive.fixtures.size() != static_cast<std::size_t>(season.fixtures) ||
            archive.rows.size() != static_cast<std::size_t>(season.matches)) {
          std::abort();
        }
      } catch (const ImportError& e) {
        const std::string& message = e.message();
        if (message.find("written") != std::string::npos ||
            message.find("loads") != std::string::npos) {
          if (message.find("are both written") == std::string::npos) std::abort();
        }
      }
    }
  }
  return 0;
}
