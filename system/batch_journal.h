// A batch's journal: the files a FileBatch is about to put in place, written beside them before
// the first rename, so that a run killed among the renames is finished (or, when the new files
// are gone, undone) by the next run there. All or nothing holds even after kill -9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JournalEntry {
  std::string name;         // the file's name in the directory
  std::string temporary;    // where its new contents wait until they are placed
  std::string way_back;     // a second name of the file it replaces; "" when none
  bool keep = false;        // placed only where nothing is (Existing::kKeep)
  std::uint64_t inode = 0;  // the new contents' file, to tell placed from lost
};

// ".leaguestats-batch-XXXXXX.journal".
bool IsJournalName(std::string_view name);
std::string JournalName(std::string_view random_part);

std::string JournalText(const std::vector<JournalEntry>& entries);
// The entries of a whole journal; none when the text was cut short (the run was killed while
// writing it, before anything was placed) or is no journal of ours. Names that could leave
// the directory, or temporaries that are not ours, make it no journal.
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text);

// Finishes (or undoes) every batch whose run died in `directory` (an open directory) and
// whose journal is the user's own; one sentence for each that needed work, the files named.
// A batch still at work (its journal locked) is left alone.
std::vector<std::string> FinishCutBatchesAt(int directory);
// The same by the directory's name, and then the temporaries killed runs left there removed
// (safe_files).
std::vector<std::string> FinishCutBatches(const std::string& directory);
