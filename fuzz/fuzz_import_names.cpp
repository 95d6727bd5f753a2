// Arbitrary bytes as a `--names` file: its lines are read as renames, and the entries they
// give are turned into written team entries. Never a crash; every entry keeps to 28
// characters and holds no control byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "import/source_match.h"
#include "import/team_names.h"
#include "import/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  try {
    for (const auto& [source, entry] : ReadNameMap("names.txt", bytes).by_source) {
      names.push_back(NameToCp437(entry.entry));
      names.push_back(NameToCp437(source));
    }
  } catch (const ImportError&) {
    return 0;
  }
  std::vector<std::string> distinct;
  for (const std::string& name : names) {
    if (!name.empty() && name.find(';') == std::string::npos) distinct.push_back(name);
  }
  for (const std::string& entry : TeamEntries(distinct)) {
    if (entry.size() > kEntryLength) std::abort();
    for (unsigned char b : entry) {
      if (b < 0x20 || b == 0x7F) std::abort();
    }
  }
  return 0;
}
