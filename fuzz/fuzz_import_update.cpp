// Arbitrary bytes as the season file already on disk where import is to write a season: the
// comparison with the new season never crashes, and the new season it was given is never
// taken for one that differs from itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bundled_clubs.h"
#include "import/season_update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string fresh =
      "L ENG Premier\r\na Arsenal;Arsenal FC\r\nb Chelsea;Chelsea FC\r\nc Everton\r\n"
      "01ab21ca00\r\n\xC4\xC4\xC4\xC4\r\n02ba13Ac00\r\n\r\nL Other\r\na A\r\nb B\r\n01ab10\r\n";
  const std::string old(reinterpret_cast<const char*>(data), size);
  const ClubRegister& clubs = BundledClubs();
  const DiskComparison compared = CompareWithDisk(old, fresh, 2011, clubs);
  if (old == fresh && compared.kind != OnDisk::kSame) std::abort();
  if (compared.kind == OnDisk::kGrown && compared.old_matches > compared.new_matches) std::abort();
  return 0;
}
