// Arbitrary bytes as a fixtures list for `odds --fixtures`: bad input must end in ImportError,
// never a crash, and every fixture kept names both teams in valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/read_fixtures.h"
#include "import/source_match.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    int left_out = 0;
    for (const Fixture& f : ReadFixtures("fuzz.csv", bytes, left_out)) {
      if (f.home.empty() || f.away.empty() || f.line < 1) std::abort();
      if (!IsValidUtf8(f.home) || !IsValidUtf8(f.away) || !IsValidUtf8(f.league)) std::abort();
    }
  } catch (const ImportError&) {
  }
  return 0;
}
