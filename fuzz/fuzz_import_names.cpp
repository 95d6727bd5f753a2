// Arbitrary bytes as a `--names` file: its lines are read as renames, and the names on both
// sides are named as one league's teams, through the club register as import does. Never a
// crash; every entry keeps to 28 characters, every short name not the user's to 13, and no
// entry holds a control byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bundled_clubs.h"
#include "import/source_match.h"
#include "import/team_names.h"
#include "import/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ClubRegister& clubs = BundledClubs();
  std::vector<TeamToName> teams;
  try {
    for (const auto& [source, entry] : ReadNameMap("names.txt", bytes).by_source) {
      teams.push_back({source, clubs.Find(source).club, {}});
      teams.push_back({entry.entry, clubs.Find(entry.entry).club, {}});
      if (teams.size() % 3 == 0) teams.push_back({source, -1, NameToCp437(entry.entry)});
    }
  } catch (const ImportError&) {
    return 0;
  }
  std::erase_if(teams, [](const TeamToName& t) { return NameToCp437(t.source).empty(); });
  const NamedTeams named = NameTeams(teams, clubs, size % 2 ? kShiftedEntryLength : kEntryLength);
  if (named.entries.size() != teams.size()) std::abort();
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::string& entry = named.entries[i];
    if (entry.size() > kEntryLength) std::abort();
    if (teams[i].user_entry.empty() && entry.substr(0, entry.find(';')).size() > kShortNameLength) {
      std::abort();
    }
    for (unsigned char b : entry) {
      if (b < 0x20 || b == 0x7F) std::abort();
    }
  }
  return 0;
}
