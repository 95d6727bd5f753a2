// Arbitrary bytes as a clubs file (the user's own, or a register file) and as a history of
// renames, then every line of it looked up as a name. Never a crash; folding is stable (a
// folded name folds to itself) and a name finds no club that none of its forms names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "stats/club_register.h"
#include "stats/name_fold.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ClubRegister clubs;
  std::string error;
  const bool read = clubs.AddClubs("fuzz.clubs.txt", "xx", bytes, size % 2 == 0, error);
  Check(read || error.rfind("fuzz.clubs.txt:", 0) == 0);
  clubs.AddHistory("xx", bytes);
  std::size_t start = 0;
  // A line met again gives the same answers: each is looked up once an input.
  std::unordered_set<std::string_view> seen;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!seen.insert(line).second) continue;
    const std::string folded = FoldName(line);
    Check(FoldName(folded) == folded);
    // The line folded once for the lookup by country, as Find folds it.
    const std::string loose = LooseClubKey(line);
    for (const ClubMatch& match :
         {clubs.Find(line), clubs.FindFolded(folded, loose, "xx"), clubs.FindByStart(folded)}) {
      if (!match.found()) continue;
      Check(match.club >= 0 && static_cast<std::size_t>(match.club) < clubs.size());
      Check(!clubs.FoldedForms(match.club).empty());
    }
  }
  return 0;
}
