/*
 * Finds the match archive that lies beside a season file, reads the wanted matches from it and
 * lays its rows out as table columns and cells. A reading goes through ReadMatchArchive and then
 * FitArchiveToSeason, which checks the rows against a list of CountedKey; the remarks of both
 * collect in a local list before they join the caller's notes. For a table, AddOddsCodes merges
 * the codes of several archives, OddsColumnsIn finds their places in one archive, and
 * AddArchiveCells fills the cells in the order AddArchiveColumns gave the headings.
 * ArchivesOfMeetings reads many seasons on worker threads and returns pointers into the archives
 * it hands back.
 */
#include "shell/match_archive_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "import/match_date.h"
#include "season/season_file.h"
#include "season/season_validation.h"
#include "shell/option_table.h"
#include "system/parallel_jobs.h"
#include "system/safe_files.h"
#include "system/terminal_text.h"

std::vector<CountedKey> CountedKeysOf(const std::vector<MatchRow>& rows) {
  std::vector<CountedKey> keys;
  keys.reserve(rows.size());
  for (const MatchRow& row : rows) {
    // The values go in by position, so their order must stay that of CountedKey's fields.
    keys.push_back({row.league, row.order, row.home, row.away, row.home_goals, row.away_goals});
  }
  return keys;
}

std::vector<std::string> ArchiveOddsCodes(const std::string& directory, int year, bool& present) {
  const std::string name = ArchiveFileName(year);
  const std::string path = directory == "." ? name : directory + "/" + name;
  struct stat st {};
  // lstat looks at the name itself, so even a link that leads nowhere counts as present. The flag
  // is settled before the file is opened: one that cannot be opened gives no codes but is still
  // reported as there.
  present = ::lstat(path.c_str(), &st) == 0;
  if (!present) return {};
  const int fd = OpenForReading(path);
  if (fd < 0) return {};
  // Asked of the open descriptor, so the answer is about the very file that is read below; a
  // directory or a pipe gives no codes.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  std::string header;
  char chunk[4096];
  // A header is a few hundred bytes; one of more than 64 KB is no archive's.
  while (header.find('\n') == std::string::npos && header.size() < 65536) {
    // The size is tested before the read, so the text can reach 65535 + 4096 = 69631 bytes and no
    // more.
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A failed read ends the loop just as the end of the file does, and what has come so far is
    // taken for the header.
    if (got <= 0) break;
    header.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // Cuts off the start of the first rows that came with the last chunk. Without a newline, find
  // gives npos and the whole text stays.
  header = header.substr(0, header.find('\n'));
  std::vector<std::string> notes;  // said when the whole file is read
  return ReadMatchArchive(name, header + "\n", notes).odds_columns;
}

MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<MatchRow>& rows, std::vector<std::string>& notes,
                           bool* present) {
  // `only_listed` keeps its default of false here, so the reader gets no list of matches to stop
  // at.
  return ArchiveBeside(directory, year, CountedKeysOf(rows), notes, present);
}

MatchArchive ArchiveBeside(const std::string& directory, int year,
                           const std::vector<CountedKey>& keys, std::vector<std::string>& notes,
                           bool* present, bool only_listed) {
  const std::string name = ArchiveFileName(year);
  const std::string path = directory == "." ? name : directory + "/" + name;
  if (present != nullptr) *present = false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};  // a season typed by hand has none
  // Stays true when the reading below fails: it tells that a file exists, not that it was usable.
  if (present != nullptr) *present = true;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    notes.push_back(PrintableName(name) + ": cannot read: " + ReadFailureReason(path) +
                    "; the match archive is not used");
    return {};
  }
  std::vector<std::string> said;
  std::vector<std::pair<int, int>> only;
  if (only_listed) {
    // The pairs are passed on in the order of the keys and are not sorted here, so the caller must
    // have sorted them by league and order.
    for (const CountedKey& key : keys) only.emplace_back(key.league, key.order);
  }
  MatchArchive archive = ReadMatchArchive(name, bytes, said, only_listed ? &only : nullptr);
  FitArchiveToSeason(name, archive, keys, said, only_listed);
  for (const std::string& note : said) notes.push_back(Printable(note));
  return archive;
}

CLI::Option* AddDateOption(CLI::App& command, const std::string& name, std::optional<int>& day) {
  return BindOption(command, name, [&day](const std::string& text) {
    const MatchDate read = ParseMatchDate(text);
    if (read.problem != MatchDate::Problem::kNone) {
      // The throw leaves `day` as it was; it is set only by a date that was read without a
      // problem.
      throw CLI::ValidationError(DateProblemText(text, read) + "; give a day as 2024-05-19");
    }
    day = read.day;
  });
}

void AddDateRangeOptions(CLI::App& command, DateRange& range) {
  AddDateOption(command, "--from", range.from);
  AddDateOption(command, "--to", range.to);
}

namespace {

// A price as the archive writes it: its shortest form ("2.2", "3").
std::string OddsText(double value) {
  // The shortest form of a double has at most 24 characters, so 32 are enough. to_chars writes no
  // closing zero, hence the string is built up to `end`.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string();
}

}  // namespace

void AddArchiveColumns(Table& table, const std::vector<std::string>& odds) {
  // These five keys are the 5 in AddArchiveCells, which pushes its cells in this same order; a
  // column added here needs its cell and a new count there.
  for (const char* key : {"date", "time", "matchday", "ht_home_goals", "ht_away_goals"}) {
    table.columns.push_back(DataColumn(key));
  }
  for (const std::string& code : odds) table.columns.push_back(DataColumn(code, "odds"));
}

void AddOddsCodes(std::vector<std::string>& odds, const MatchArchive& archive) {
  for (const std::string& code : archive.odds_columns) {
    // Codes keep the order in which they were first met: PSH, PSD joined by an archive with PSD,
    // B365H gives PSH, PSD, B365H.
    if (std::find(odds.begin(), odds.end(), code) == odds.end()) odds.push_back(code);
  }
}

std::vector<std::optional<std::size_t>> OddsColumnsIn(const MatchArchive& archive,
                                                      const std::vector<std::string>& odds) {
  std::vector<std::optional<std::size_t>> columns;
  // A code this archive lacks keeps its place as an empty optional, so the cells stay under the
  // right headings.
  for (const std::string& code : odds) columns.push_back(archive.Column(code));
  return columns;
}

void AddArchiveCells(Row& row, const MatchArchive& archive, const ArchiveRow* a,
                     const std::vector<std::optional<std::size_t>>& odds_columns) {
  row.reserve(row.size() + 5 + odds_columns.size());
  if (a == nullptr) {
    // The new cells are default-made and empty, which keeps the row as wide as its neighbours.
    row.resize(row.size() + 5 + odds_columns.size());
    return;
  }
  // A value below `least` means unknown and gives an empty cell: matchdays start at 1, while 0 is
  // a real half-time score.
  const auto whole = [&row](int value, int least) {
    if (value >= least) {
      row.emplace_back(value);
    } else {
      row.emplace_back();
    }
  };
  if (a->day >= 0) {
    row.emplace_back(IsoDateText(a->day));
  } else {
    row.emplace_back();
  }
  if (a->minute >= 0) {
    row.emplace_back(TimeText(a->minute));
  } else {
    row.emplace_back();
  }
  whole(a->matchday, 1);
  whole(a->ht_home, 0);
  whole(a->ht_away, 0);
  // The row's index comes from its address, so `a` must point into archive.rows itself, not at a
  // copy or a fixture.
  const double* values = archive.OddsOf(static_cast<std::size_t>(a - archive.rows.data()));
  for (const std::optional<std::size_t>& c : odds_columns) {
    if (c && !std::isnan(values[*c])) {
      row.emplace_back(Decimal{OddsText(values[*c])});
    } else {
      row.emplace_back();
    }
  }
}

MeetingArchives ArchivesOfMeetings(const std::string& directory,
                                   const std::vector<Meeting>& meetings,
                                   std::vector<std::string>& notes) {
  MeetingArchives found;
  // Ordered by year, which later fixes the order of the notes.
  std::map<int, std::vector<CountedKey>> keys;
  for (const Meeting& m : meetings) {
    keys[m.year].push_back(
        {m.league_number, m.order, m.home_number, m.away_number, m.home_goals, m.away_goals});
  }
  // Each season's archive is read on its own, a few at a time; they are taken in the years'
  // order after, so the notes come as one reading after another would give them.
  struct Season {
    int year = 0;
    std::vector<CountedKey> wanted;
    bool present = false;
    MatchArchive archive;
    std::vector<std::string> notes;
  };
  std::vector<Season> seasons;
  std::size_t bytes_in_all = 0;
  for (auto& [year, wanted] : keys) {
    // A season typed by hand has no archive.
    const std::string name = ArchiveFileName(year);
    struct stat st {};
    if (::lstat((directory == "." ? name : directory + "/" + name).c_str(), &st) != 0) continue;
    bytes_in_all += static_cast<std::size_t>(st.st_size);
    seasons.push_back({year, std::move(wanted), true, {}, {}});
  }
  // A thread pays for itself over a megabyte of archives or so.
  const std::size_t workers = JobWorkers(bytes_in_all, 1 << 20);
  // An archive is larger than what malloc hands out of its heap: a buffer kept per thread
  // spares a fresh mapping of every file.
  std::vector<std::string> buffers(workers);
  RunJobs(seasons.size(), workers, [&](std::size_t i, std::size_t worker) {
    Season& season = seasons[i];
    std::vector<CountedKey>& wanted = season.wanted;
    // The reader wants its list by league and order, and meetings need not come that way; as
    // pairs, (1, 300) sorts before (2, 5).
    std::sort(wanted.begin(), wanted.end(), [](const CountedKey& a, const CountedKey& b) {
      return std::pair{a.league, a.order} < std::pair{b.league, b.order};
    });
    std::vector<std::pair<int, int>> only;
    for (const CountedKey& key : wanted) only.emplace_back(key.league, key.order);
    const std::string name = ArchiveFileName(season.year);
    const std::string path = directory == "." ? name : directory + "/" + name;
    // Sharing by worker number is sound as long as one number is not in two jobs at the same
    // moment; all else a job writes belongs to its own Season.
    std::string& bytes = buffers[worker];
    if (!ReadWholeFile(path, bytes)) {
      season.notes.push_back(PrintableName(name) + ": cannot read: " + ReadFailureReason(path) +
                             "; the match archive is not used");
      // The loop after the jobs then takes over this season's notes but not its empty archive.
      season.present = false;
      return;
    }
    std::vector<std::string> said;
    season.archive = ReadMatchArchive(name, bytes, said, &only);
    FitArchiveToSeason(name, season.archive, wanted, said, true);
    for (const std::string& note : said) season.notes.push_back(Printable(note));
  });
  for (Season& season : seasons) {
    notes.insert(notes.end(), season.notes.begin(), season.notes.end());
    if (!season.present) continue;
    found.any = true;
    AddOddsCodes(found.odds, season.archive);
    // The archive is moved away here, so its codes have to be collected first.
    found.of_year.emplace(season.year, std::move(season.archive));
  }
  for (const Meeting& m : meetings) {
    const auto it = found.of_year.find(m.year);
    // Pointers are taken only now that the map is complete. Its nodes stay where they are when the
    // result is moved, but a copy of the struct would still point into the original.
    found.archive_of.push_back(it != found.of_year.end() ? &it->second : nullptr);
    found.row_of.push_back(it != found.of_year.end() ? it->second.Find(m.league_number, m.order)
                                                     : nullptr);
  }
  return found;
}

bool InDateRange(const ArchiveRow* row, const DateRange& range) {
  if (!range.from && !range.to) return true;
  if (row == nullptr || row->day < 0) return false;
  // Both ends belong to the range: with 19862 for `from` and `to`, only matches of 2024-05-19
  // pass.
  return (!range.from || row->day >= *range.from) && (!range.to || row->day <= *range.to);
}
