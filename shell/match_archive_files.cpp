#include "shell/match_archive_files.h"

#include <sys/stat.h>

#include "import/match_date.h"
#include "season/season_file.h"
#include "season/season_validation.h"
#include "shell/option_table.h"
#include "system/terminal_text.h"

std::vector<CountedKey> CountedKeysOf(const std::vector<MatchRow>& rows) {
  std::vector<CountedKey> keys;
  keys.reserve(rows.size());
  for (const MatchRow& row : rows) {
    keys.push_back({row.league, row.order, row.home, row.away, row.home_goals, row.away_goals});
  }
  return keys;
}

MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<MatchRow>& rows, std::vector<std::string>& notes,
                           bool* present) {
  return ArchiveBeside(directory, year, CountedKeysOf(rows), notes, present);
}

MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<CountedKey>& keys, std::vector<std::string>& notes,
                           bool* present) {
  const std::string name = ArchiveFileName(year);
  const std::string path = directory == "." ? name : directory + "/" + name;
  if (present != nullptr) *present = false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};  // a season typed by hand has none
  if (present != nullptr) *present = true;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    notes.push_back(PrintableName(name) + ": cannot read: " + ReadFailureReason(path) +
                    "; the match archive is not used");
    return {};
  }
  std::vector<std::string> said;
  MatchArchive archive = ReadMatchArchive(name, bytes, said);
  FitArchiveToSeason(name, archive, keys, said);
  for (const std::string& note : said) notes.push_back(Printable(note));
  return archive;
}

void AddDateRangeOptions(CLI::App& command, DateRange& range) {
  const auto date = [](std::optional<int>& day) {
    return [&day](const std::string& text) {
      const MatchDate read = ParseMatchDate(text);
      if (read.problem != MatchDate::Problem::kNone) {
        throw CLI::ValidationError(DateProblemText(text, read) + "; give a day as 2024-05-19");
      }
      day = read.day;
    };
  };
  for (auto [name, day] : {std::pair{"--from", &range.from}, std::pair{"--to", &range.to}}) {
    const OptionSpec& spec = TableOption(command, name);
    command.add_option_function<std::string>(spec.name, date(*day), spec.help)
        ->option_text(spec.value);
  }
}
