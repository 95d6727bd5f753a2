// Arbitrary bytes through `check` and `check --fix`: the listing must refuse exactly what the
// program's load refuses, stay within its cap, and say every reason in printable ASCII. Only the
// listing and the load run, so more inputs a second are tried than through the whole season cycle.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "season/season.h"
#include "season/season_mend.h"
#include "season/season_slips.h"
#include "stats/season_load.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Not traced for coverage: the harness's own loop over every reason would cost more than the
// listing it checks.
__attribute__((no_sanitize("coverage"))) bool Printable(const std::string& text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

void CheckAgreesWithTheLoad(const std::string& bytes) {
  const CheckListing listing = ListSeasonProblems(bytes);
  Check(listing.problems.size() <= 501);
  for (const SeasonProblem& p : listing.problems) Check(Printable(p.reason));
  Check(Printable(listing.other));
  // One store for every input, as the program reloads its one store when the season changes.
  static SeasonLoader loader;
  const bool loads = loader.LoadBytes("2005", bytes).loaded();
  Check(listing.refused == !loads);
  Check(listing.refused == (listing.summary.refusals > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckAgreesWithTheLoad(bytes);
  // What --fix writes is listed by the same check afterwards, and such bytes are inputs here
  // in their own right: the mending itself must only end, with its changes printable.
  const MendedSeason mended = MendSeasonText(bytes);
  for (const std::string& change : mended.changes) Check(Printable(change));
  for (const std::string& left : mended.left) Check(Printable(left));
  return 0;
}
