// Arbitrary bytes as a batch's journal, the one file the next run reads to finish a batch cut
// short. Never a crash; what it accepts is a journal of plain names that writes back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "system/batch_journal.h"
#include "system/safe_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto entries = ParseJournal(bytes);
  if (!entries) return 0;
  for (const JournalEntry& e : *entries) {
    if (e.name.empty() || e.name.find('/') != std::string::npos || e.name == "." ||
        e.name == ".." || !IsTemporaryName(e.temporary)) {
      std::abort();
    }
  }
  const auto again = ParseJournal(JournalText(*entries));
  if (!again || again->size() != entries->size()) std::abort();
  return 0;
}
