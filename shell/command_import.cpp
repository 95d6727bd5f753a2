#include "shell/command_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "import/league_names.h"
#include "import/league_split.h"
#include "import/match_date.h"
#include "import/read_source.h"
#include "import/season_of_dates.h"
#include "import/season_update.h"
#include "import/season_writer.h"
#include "import/team_names.h"
#include "import/text_encoding.h"
#include "season/season_file.h"
#include "shell/bundled_data.h"
#include "shell/club_files.h"
#include "shell/command_line.h"
#include "shell/season_command.h"
#include "stats/season_history.h"
#include "system/batch_journal.h"
#include "system/parallel_jobs.h"
#include "system/safe_files.h"
#include "text/cp437.h"

namespace {

struct ImportOptions {
  std::string output = ".";
  std::string year;  // empty: the year each season ends
  std::string season;
  std::string names_file;
  std::string clubs_file;
  std::string columns;             // --columns, "" for a layout told by the header
  std::vector<std::string> where;  // --where COL=VALUE, each
  std::string league;              // --league: the name of every file's league
  bool verbose = false;
  bool force = false;
  std::vector<std::string> files;
};

// Messages wait here and go out together (a write a line cost more than many imports' work):
// before anything else writes to standard error, and at the end.
std::string& Unsaid() {
  static std::string unsaid;
  return unsaid;
}

void SayNow() {
  std::fwrite(Unsaid().data(), 1, Unsaid().size(), stderr);
  Unsaid().clear();
}

// Every message goes through here, so no byte of a source reaches the terminal raw.
void Say(const std::string& message) {
  Unsaid() += Printable(message);
  Unsaid() += '\n';
  if (Unsaid().size() >= 1 << 16) SayNow();
}

// "199,990": a count as people read it.
std::string Thousands(std::size_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// Warnings of one kind: the first few, then how many more there are, so that a long file of
// names does not bury the rest of the messages.
void SayCapped(const std::vector<std::string>& warnings, const std::string& more) {
  constexpr std::size_t kShown = 10;
  for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i) Say(warnings[i]);
  if (warnings.size() > kShown) {
    Say("warning: and " + Thousands(warnings.size() - kShown) + " more " + more);
  }
}

// Not an ImportError: it names no source line, and RunImport catches it apart to return 2 instead
// of 1.
struct UsageError {
  std::string message;
};

std::string ReadInput(const std::string& file) {
  struct stat st {};
  // The stat comes before the read so that a missing file is reported with the system's reason,
  // and a directory or pipe is refused before any attempt to read it. It follows links, so a link
  // to a regular file is accepted.
  if (::stat(file.c_str(), &st) != 0) {
    throw ImportError(file, 0, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (!S_ISREG(st.st_mode)) throw ImportError(file, 0, "is not a regular file");
  std::string bytes;
  bool too_large = false;
  // The flag tells the size limit from other read failures, which share the same false result.
  if (!ReadWholeFile(file, bytes, &too_large)) {
    throw ImportError(file, 0, too_large ? "is larger than 64 MB" : "cannot be read");
  }
  return bytes;
}

// "FILE=NAME": the name is what follows the first "=", unless the whole argument is a file.
std::pair<std::string, std::optional<std::string>> SplitArgument(const std::string& argument) {
  struct stat st {};
  const std::size_t eq = argument.find('=');
  // An existing file called "a=b.csv" is kept whole and gets no name. Otherwise only the first "="
  // cuts: "x.csv=A=B" is the file x.csv with the league name "A=B". A file that does not exist and
  // has no "=" passes here and fails in ReadInput.
  if (eq == std::string::npos || ::stat(argument.c_str(), &st) == 0) return {argument, {}};
  std::string name = argument.substr(eq + 1);
  if (name.empty()) throw UsageError{"'" + argument + "': the league name after '=' is empty"};
  return {argument.substr(0, eq), name};
}

// The leagues of the bundled football seasons, for naming a league after its clubs; read
// once, and only when a league needs it.
const std::vector<KnownLeague>& BundledLeagues(const ClubRegister& clubs) {
  static const std::vector<KnownLeague> leagues = [&clubs] {
    std::vector<KnownLeague> known;
#ifdef LS_SOURCE_EXAMPLES
    const std::string examples = BundledDirectory("examples", LS_SOURCE_EXAMPLES);
#else
    const std::string examples = BundledDirectory("examples", nullptr);
#endif
    if (examples.empty()) return known;
    const SeasonArchive archive =
        LoadSeasonArchive(examples + "/football", &clubs, ArchiveMatches::kLeaveOut);
    for (const ArchivedSeason& season : archive.seasons) {
      for (const SeasonLeague& league : season.leagues) {
        auto it = std::find_if(known.begin(), known.end(),
                               [&](const KnownLeague& k) { return k.name == league.name; });
        if (it == known.end()) it = known.insert(known.end(), {league.name, {}});
        for (const SeasonTeam& team : league.teams) {
          if (team.club >= 0) it->clubs.push_back(team.club);
        }
      }
    }
    for (KnownLeague& league : known) league.name = GlyphsAsUtf8(league.name);
    return known;
  }();
  return leagues;
}

// The league's name line: the user's (FILE=NAME, else --league), else the common league's by
// its code or its name, else the data's name, else one after its clubs, else the file's stem
// unless that is only a season; made to fit the overview's 12 characters.
// Leagues named after their folder or their clubs, by name: the files, and why the first was.
struct NamedByClubs {
  std::vector<std::string> files;
  std::string why;
};

std::string LeagueName(const SourceLeague& league, std::optional<std::string> given,
                       const std::string& all_files, const ClubRegister& clubs,
                       std::map<std::string, NamedByClubs>& by_clubs_said) {
  if (!given && !all_files.empty()) given = all_files;
  if (!given) {
    if (std::string known = BuiltInLeagueName(league.code); !known.empty()) return known;
    if (std::string known = LeagueNameOfDataName(league.data_name); !known.empty()) return known;
    if (std::string known = LeagueNameOfDataName(FileStem(league.file)); !known.empty()) {
      return known;
    }
    if (NameToCp437(league.data_name).empty()) {
      // A collection's folder says its league for every season, when the clubs agree.
      const std::string folder =
          std::filesystem::path(league.file).parent_path().filename().string();
      if (IsOnlySeasonName(FileStem(league.file)) && !folder.empty()) {
        if (std::string known = LeagueNameOfFolder(folder, CountryOfTeams(league.teams, clubs));
            !known.empty()) {
          NamedByClubs& said = by_clubs_said[known];
          if (said.files.empty()) said.why = "after its folder \"" + folder + "\"";
          said.files.push_back(SourceLabel(league));
          return known;
        }
      }
      const LeagueOfClubs by_clubs = LeagueNameOfClubs(league.teams, clubs, BundledLeagues(clubs));
      if (!by_clubs.name.empty()) {
        NamedByClubs& said = by_clubs_said[by_clubs.name];
        if (said.files.empty()) said.why = "after its clubs (" + by_clubs.why + ")";
        said.files.push_back(SourceLabel(league));
        return by_clubs.name;
      }
    }
  }
  const std::string stem = FileStem(league.file);
  const std::string& name = given                                    ? *given
                            : !NameToCp437(league.data_name).empty() ? league.data_name
                            : IsOnlySeasonName(stem)                 ? std::string()
                                                                     : stem;
  std::string shortened = ShortLeagueName(name);
  if (shortened.empty()) shortened = "League";
  if (shortened != name) {
    Say(SourceLabel(league) + ": the league is named \"" + shortened + "\" for \"" +
        (name.empty() ? stem : name) +
        "\" (at most 12 characters); give --league NAME or FILE=NAME to name it yourself");
  }
  return shortened;
}

// The season a file of one season holds, by the dates of its first and last match.
DatedSeason SeasonOfMatches(const SourceLeague& league) {
  std::vector<int> days;
  for (const SourceMatch& m : league.matches) days.push_back(m.day);
  std::sort(days.begin(), days.end());
  if (days.empty()) return SeasonOfDays(0, 0);
  int longest_break = 0;
  for (std::size_t i = 1; i < days.size(); ++i) {
    longest_break = std::max(longest_break, days[i] - days[i - 1]);
  }
  return SeasonOfDays(days.front(), days.back(), longest_break);
}

// A few of many choices and how many there are: "46 seasons: 1993/1994, 1994/1995, ... 2038".
std::string FewOf(const std::vector<std::string>& choices, const std::string& what) {
  std::string text = std::to_string(choices.size()) + " " + what + ": ";
  // Up to five choices are listed in full. From six on, the first three and the last are shown, so
  // the dots always stand for at least two.
  const std::size_t shown = choices.size() <= 5 ? choices.size() : 3;
  for (std::size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + choices[i];
  if (shown < choices.size()) text += ", ... " + choices.back();
  return text;
}

// First and last day of a league's matches. It reads matches[0] unchecked, so the league must have
// a match; RunImport refuses empty ones before they get into `sources`.
std::pair<int, int> DaySpan(const SourceLeague& league) {
  std::pair<int, int> span{league.matches[0].day, league.matches[0].day};
  for (const SourceMatch& m : league.matches) {
    span.first = std::min(span.first, m.day);
    span.second = std::max(span.second, m.day);
  }
  return span;
}

// The season of one league: its label in a file of several seasons, else --season where
// the matches fit it, else its dates (a guess said, a span of several seasons refused).
SeasonYears ResolveSeason(const SourceLeague& league, const std::optional<SeasonYears>& asked,
                          const std::string& asked_text, bool year_given) {
  if (!league.season.empty()) {
    if (const std::optional<SeasonYears> label = ParseSeason(league.season)) return *label;
  }
  const DatedSeason dated = SeasonOfMatches(league);
  if (asked && league.season.empty()) {
    if (SameSeason(*asked, dated.season)) return asked->first != 0 ? *asked : dated.season;
    const auto [first, last] = DaySpan(league);
    const int from = asked->first != 0 ? asked->first : asked->last;
    if (YearOfDay(first) < from || YearOfDay(last) > asked->last) {
      throw ImportError(league.file, 0,
                        "holds the season " + SeasonText(dated.season) + ", not " + asked_text +
                            "; give the file of that season, or leave out --season");
    }
    return *asked;
  }
  if (!dated.problem.empty() && !year_given)
    throw ImportError(SourceLabel(league), 0, dated.problem);
  if (!dated.guess.empty() && !year_given) Say(SourceLabel(league) + ": " + dated.guess);
  return dated.season;
}

// The current directory is left out, so messages say "Year2013.txt" and not "./Year2013.txt".
std::string OutputPath(const std::string& directory, const std::string& name) {
  return directory == "." ? name : directory + "/" + name;
}

// True when the output directory is missing and will be made when the files are written; its
// parent must exist, so a typing slip does not build a tree.
bool OutputToCreate(const std::string& directory) {
  // This only looks. WriteSeasons makes the directory later, so an import that fails while reading
  // or building leaves no new directory behind.
  struct stat st {};
  if (::stat(directory.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) throw ImportError(directory, 0, "is not a directory");
    return false;
  }
  // Only ENOENT means that the directory is missing; any other error, such as a denied permission
  // on the way to it, would not be cured by making it.
  if (errno != ENOENT) {
    throw ImportError(directory, 0, std::string("cannot be used (") + std::strerror(errno) + ")");
  }
  // A bare name like "out" has an empty parent: it will be made in the current directory, which
  // needs no check.
  const std::filesystem::path parent = std::filesystem::path(directory).parent_path();
  if (!parent.empty() && (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    throw ImportError(directory, 0, "cannot be made: " + parent.string() + " is not a directory");
  }
  return true;
}

// What becomes of each season file of the call, decided before anything is written.
struct SeasonToWrite {
  const BuiltSeason* built = nullptr;
  std::string label;  // "2024/25"
  int year = 0;
  bool exists = false;
  DiskComparison on_disk;
  // What is written: the built season's bytes (moved here from it), or them merged.
  std::string bytes, archive_bytes;
};

// A file already there is compared with its new bytes: the same is left alone, an earlier
// state of the season (a download in progress) is updated, anything else waits for --force,
// and another season is never replaced. Every file in the way is named at once, so one
// rerun (or a clean-up) does it.
struct Refusals {
  std::vector<std::pair<std::string, std::string>> refused;  // each file and why
  bool force_helps = false;
};

void DecideReplacement(const ImportOptions& options, SeasonToWrite& season,
                       const ClubRegister& clubs, Refusals& refusals) {
  std::vector<std::pair<std::string, std::string>>& refused = refusals.refused;
  {
    const std::string path = OutputPath(options.output, season.built->file_name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    season.exists = true;
    std::string old_bytes;
    bool too_large = false;
    if (!S_ISREG(st.st_mode)) {
      season.on_disk.kind = OnDisk::kUnreadable;
      season.on_disk.detail = "is not a regular file";
    } else if (!ReadWholeFile(path, old_bytes, &too_large)) {
      season.on_disk.kind = OnDisk::kUnreadable;
      season.on_disk.detail = too_large ? "is larger than 64 MB" : "cannot be read";
    } else {
      season.on_disk = CompareWithDisk(old_bytes, season.bytes, season.year, clubs);
    }
    const DiskComparison& disk = season.on_disk;
    if (!disk.bytes.empty() && disk.kind != OnDisk::kOtherSeason) {
      // The file's leagues that this import does not bring stay, with their archive rows.
      season.bytes = disk.bytes;
      if (!season.built->archive_name.empty()) {
        std::string old_archive;
        const std::string archive_path = OutputPath(options.output, season.built->archive_name);
        if (::lstat(archive_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !ReadWholeFile(archive_path, old_archive, &too_large)) {
          old_archive.clear();
        }
        season.archive_bytes = MergeArchives(old_archive, season.archive_bytes, disk.leagues);
      }
    }
    if (disk.kind == OnDisk::kOtherSeason) {
      const std::string held = SeasonText(
          {season.label.find('/') != std::string::npos ? season.year - 1 : 0, season.year});
      refused.emplace_back(path, "holds another season, " + held + " (" + disk.detail +
                                     "); --force does not replace it with " + season.label +
                                     ": write that elsewhere with -o, or give another --year");
    } else if ((disk.kind == OnDisk::kChanged || disk.kind == OnDisk::kUnreadable) &&
               !options.force) {
      refused.emplace_back(path, "exists and " +
                                     (disk.kind == OnDisk::kChanged ? "differs: " : std::string()) +
                                     disk.detail);
      refusals.force_helps = true;
    }
  }
}

void SayRefused(const Refusals& refusals) {
  const std::vector<std::pair<std::string, std::string>>& refused = refusals.refused;
  if (refused.empty()) return;
  std::string listed;
  for (std::size_t k = 0; k + 1 < refused.size(); ++k) {
    listed += refused[k].first + ": " + refused[k].second + "\n";
  }
  std::string last = refused.back().second;
  if (refusals.force_helps)
    last += refused.size() == 1 ? "; give --force to replace it" : "; give --force to replace them";
  throw ImportError(listed + refused.back().first, 0, last);
}

// Every season file of the call, or none: each is written to a temporary file as it is ready
// (while later seasons are still built) and all are put in place together by Commit. What fails
// on the way is told by Commit, after what would have failed before the writing.
class SeasonWriter {
 public:
  SeasonWriter(const ImportOptions& options, bool create_output)
      : options_(options), create_output_(create_output) {}
  SeasonWriter(const SeasonWriter&) = delete;
  SeasonWriter& operator=(const SeasonWriter&) = delete;
  ~SeasonWriter() {
    batch_.reset();  // nothing of it is left behind
    if (made_ && !committed_) ::rmdir(options_.output.c_str());
  }

  void Add(const SeasonToWrite& season) {
    if (result_.status != FileWrite::kWritten || !Begin()) return;
    FileBatch& batch = *batch_;
    FileWriteResult& result = result_;
    const BuiltSeason& built = *season.built;
    // An unchanged season keeps its file; its match archive is still brought up to date (a
    // later download may hold odds an earlier one lacked).
    const bool same = season.exists && season.on_disk.kind == OnDisk::kSame;
    if (!same) {
      // A file compared above may be replaced; one that was not there must still not be.
      const Existing existing = season.exists ? Existing::kReplace : Existing::kKeep;
      result = batch.Add(options_.output, built.file_name, season.bytes, existing);
      if (result.status != FileWrite::kWritten) {
        result.name = built.file_name;
        return;
      }
    }
    // The season's match archive goes in the same batch: both files or neither. One left
    // beside no season file (or an older one) is the import's own, and is replaced.
    if (!built.archive_name.empty() &&
        !(same &&
          HoldsExactly(OutputPath(options_.output, built.archive_name), season.archive_bytes))) {
      result =
          batch.Add(options_.output, built.archive_name, season.archive_bytes, Existing::kReplace);
      if (result.status != FileWrite::kWritten) result.name = built.archive_name;
    }
  }

  void Commit() {
    if (!Begin()) {
      throw ImportError(options_.output, 0,
                        std::string("cannot be made (") + std::strerror(make_error_) + ")");
    }
    std::string where, failure;
    FileWriteResult result = result_;
    if (result.status == FileWrite::kWritten) result = batch_->Commit();
    batch_.reset();
    where = result.name.empty() ? options_.output : OutputPath(options_.output, result.name);
    if (result.status == FileWrite::kExists) {
      failure = "exists (written meanwhile by another program); give --force to replace it";
    } else if (result.status == FileWrite::kNotRegular) {
      failure = "is not a regular file";
    } else if (result.status == FileWrite::kFailed) {
      failure = "cannot be written (" +
                std::string(result.error == EINTR ? "interrupted"
                            : result.error != 0   ? std::strerror(result.error)
                                                  : "failed") +
                "); no season file was written";
    }
    if (!failure.empty()) {
      if (create_output_) ::rmdir(options_.output.c_str());
      made_ = false;
      throw ImportError(where, 0, failure);
    }
    committed_ = true;
  }

 private:
  // The output folder (when it is to be made) and the batch, at the first file.
  bool Begin() {
    if (make_error_ != 0) return false;
    if (batch_) return true;
    if (create_output_ && ::mkdir(options_.output.c_str(), 0777) != 0 && errno != EEXIST) {
      make_error_ = errno;
      return false;
    }
    made_ = create_output_;
    batch_.emplace();
    return true;
  }

  const ImportOptions& options_;
  const bool create_output_;
  bool made_ = false;  // the output folder, made for this batch
  bool committed_ = false;
  int make_error_ = 0;
  FileWriteResult result_{FileWrite::kWritten, 0, {}};
  std::optional<FileBatch> batch_;
};

// Names cut to fit, each club once a call however many seasons it plays in: the first, and
// how many (--verbose: every one).
void SayShortened(const std::vector<BuiltSeason>& built, bool verbose) {
  std::map<std::string, std::string> shortened;
  for (const BuiltSeason& season : built) {
    shortened.insert(season.shortened.begin(), season.shortened.end());
  }
  if (shortened.empty()) return;
  const std::string count = CountOf(shortened.size(), "club", "clubs") + " shortened";
  const auto note = [](const std::pair<const std::string, std::string>& name) {
    return "\"" + name.first + "\" is written \"" + name.second + "\" to fit";
  };
  if (verbose) {
    for (const auto& name : shortened) Say(note(name));
    Say(count);
  } else if (shortened.size() == 1) {
    Say(note(*shortened.begin()) + "; " + count);
  } else {
    Say(note(*shortened.begin()) + ", and " + std::to_string(shortened.size() - 1) +
        " more (--verbose lists them); " + count);
  }
}

int ImportFiles(const ImportOptions& options) {
  try {
    const bool create_output = OutputToCreate(options.output);
    if (options.output != ".") {  // "." is the program's own, made whole at its start
      for (const std::string& said : FinishCutBatches(options.output)) {
        Say(options.output + ": " + said);
      }
    }
    ClubRegister clubs;
    SayNow();  // the register's reader says its own
    if (!LoadClubs("import", options.clubs_file, clubs)) return 1;
    std::unique_ptr<NameMap> names;
    if (!options.names_file.empty()) {
      names =
          std::make_unique<NameMap>(ReadNameMap(options.names_file, ReadInput(options.names_file)));
    }

    std::optional<GivenColumns> given;
    if (!options.columns.empty()) {
      try {
        given = ParseGivenColumns(options.columns);
      } catch (const std::invalid_argument& bad) {
        throw UsageError{"--columns: " + std::string(bad.what())};
      }
    }
    for (const std::string& where : options.where) {
      if (!given) given.emplace();
      try {
        AddWhere(*given, where);
      } catch (const std::invalid_argument& bad) {
        throw UsageError{"--where: " + std::string(bad.what())};
      }
    }
    std::optional<SeasonYears> asked_season;
    if (!options.season.empty()) {
      asked_season = ParseSeason(options.season);
      if (!asked_season) {
        throw UsageError{"--season '" + options.season +
                         "': give a season as 2013, 2012/13, 2012/2013, 2012-2013 or 12/13"};
      }
    }

    // Every league of every file, in the order given; a file given twice would count its
    // matches twice.
    std::vector<SourceLeague> sources;
    std::vector<std::string> league_names;
    std::vector<std::size_t> argument_of;
    std::vector<SeasonYears> season_of;
    std::vector<std::size_t> part_of;  // of a league split by its conferences
    std::map<std::string, NamedByClubs> by_clubs_said;
    std::map<std::pair<dev_t, ino_t>, std::string> seen_files;
    // The files are read side by side; what each threw is thrown in turn below, at the step
    // where reading them one after the other would have thrown it.
    struct ReadArgument {
      std::string file;
      std::optional<std::string> name;
      std::vector<SourceLeague> leagues;
      std::exception_ptr failed;
      bool opened = false;  // the failure came after the bytes were read (from ReadSource)
    };
    std::vector<ReadArgument> arguments(options.files.size());
    RunJobs(arguments.size(), JobWorkers(arguments.size(), 1), [&](std::size_t a, std::size_t) {
      ReadArgument& argument = arguments[a];
      try {
        std::tie(argument.file, argument.name) = SplitArgument(options.files[a]);
        const std::string bytes = ReadInput(argument.file);
        argument.opened = true;
        argument.leagues = ReadSource(argument.file, bytes, given ? &*given : nullptr);
      } catch (...) {
        argument.failed = std::current_exception();
      }
    });
    for (std::size_t a = 0; a < options.files.size(); ++a) {
      if (arguments[a].failed && !arguments[a].opened) {
        std::rethrow_exception(arguments[a].failed);
      }
      const std::string& file = arguments[a].file;
      const std::optional<std::string>& name = arguments[a].name;
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0) {
        const auto [it, fresh] = seen_files.emplace(std::pair{st.st_dev, st.st_ino}, file);
        if (!fresh) {
          throw UsageError{"'" + file + "' is the same file as '" + it->second +
                           "'; give each file once"};
        }
      }
      if (arguments[a].failed) std::rethrow_exception(arguments[a].failed);
      std::vector<SourceLeague> read = std::move(arguments[a].leagues);
      if (read.empty()) throw ImportError(file, 0, "no played league match");
      if (asked_season && !read[0].season.empty()) {
        std::vector<std::string> labels;
        std::vector<SourceLeague> picked;
        for (SourceLeague& league : read) {
          labels.push_back(league.season);
          const std::optional<SeasonYears> label = ParseSeason(league.season);
          if (label ? SameSeason(*asked_season, *label) : league.season == options.season) {
            picked.push_back(std::move(league));
          }
        }
        if (picked.empty()) {
          throw ImportError(file, 0,
                            "no season " + options.season + " (it holds " +
                                FewOf(labels, "seasons") + "); give one of them to --season");
        }
        read = std::move(picked);
      }
      for (SourceLeague& league : read) {
        if (league.matches.empty()) {
          throw ImportError(SourceLabel(league), 0, "no played league match");
        }
        const SeasonYears season =
            ResolveSeason(league, asked_season, options.season, !options.year.empty());
        const std::string league_name =
            LeagueName(league, name, options.league, clubs, by_clubs_said);
        std::vector<LeaguePart> parts = SplitLargeLeague(std::move(league), season, clubs);
        for (std::size_t p = 0; p < parts.size(); ++p) {
          season_of.push_back(season);
          league_names.push_back(parts[p].suffix.empty()
                                     ? league_name
                                     : ShortLeagueName(league_name + " " + parts[p].suffix));
          argument_of.push_back(a);
          part_of.push_back(p);
          sources.push_back(std::move(parts[p].league));
        }
      }
    }

    // How each league without a name of its own was named, once for all its files.
    for (const auto& [league_name, said] : by_clubs_said) {
      Say(said.files.front() +
          (said.files.size() > 1
               ? " and " + CountOf(said.files.size() - 1, "more file", "more files")
               : std::string()) +
          ": the league is named \"" + league_name + "\" " + said.why +
          "; give --league NAME or FILE=NAME to name it yourself");
    }

    // Seasons by their last year (or the one year asked for, which takes one season: leagues
    // whose matches overlap in time).
    const int asked_year = options.year.empty() ? 0 : Year::Parse(options.year)->value();
    std::map<int, std::vector<LeagueToWrite>> seasons;
    std::map<int, std::string> season_label;  // the first league's, for messages
    std::map<std::pair<std::size_t, int>, std::string> season_of_argument;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const LeagueToWrite league{&sources[k], league_names[k]};
      const int year = asked_year != 0 ? asked_year : season_of[k].last;
      season_label.emplace(year, SeasonText(season_of[k]));
      const auto [it, fresh] =
          season_of_argument.emplace(std::pair{argument_of[k], year}, sources[k].season);
      if (!fresh && part_of[k] == 0) {
        if (asked_year != 0) {
          throw UsageError{"'" + sources[k].file +
                           "' holds several seasons; pick one with --season to use --year"};
        }
        throw ImportError(sources[k].file, 0,
                          "seasons " + it->second + " and " + sources[k].season + " both end in " +
                              std::to_string(year) + "; pick one with --season");
      }
      if (asked_year != 0) {
        for (std::size_t j = 0; j < k; ++j) {
          const auto [a_first, a_last] = DaySpan(sources[j]);
          const auto [b_first, b_last] = DaySpan(sources[k]);
          if (b_first > a_last || a_first > b_last) {
            throw UsageError{"--year " + options.year +
                             " would put two seasons into one file: " + SourceLabel(sources[j]) +
                             " ends in " + std::to_string(YearOfDay(a_last)) + ", " +
                             SourceLabel(sources[k]) + " in " + std::to_string(YearOfDay(b_last)) +
                             "; import each season in a call of its own"};
          }
        }
      }
      // The same league twice in one season, from two files or two downloads of one.
      for (const LeagueToWrite& other : seasons[year]) {
        if (other.name == league.name) {
          throw ImportError(SourceLabel(sources[k]), 0,
                            "is the league \"" + league.name + "\" again (as " +
                                SourceLabel(*other.source) + " is) in Year" + std::to_string(year) +
                                ".txt; give each league once, or name one with FILE=NAME");
        }
      }
      seasons[year].push_back(league);
    }

    // Seasons are built side by side (with --names, whose entries are marked as used, one after
    // the other), and each is written as soon as it and the ones before it are ready. What
    // fails is told in the order of one step after the other: the first season that cannot be
    // built, then the files in the way, then the writing.
    std::vector<const std::pair<const int, std::vector<LeagueToWrite>>*> years;
    for (const auto& season : seasons) years.push_back(&season);
    std::vector<BuiltSeason> built(years.size());
    std::vector<std::exception_ptr> failed(years.size());
    std::vector<std::atomic<bool>> ready(years.size());
    const auto build = [&](std::size_t k, NamingCache& naming) {
      try {
        built[k] = BuildSeason(years[k]->second, years[k]->first, names.get(), clubs, &naming);
      } catch (...) {
        failed[k] = std::current_exception();
      }
      ready[k].store(true);
      ready[k].notify_one();
    };
    std::vector<SeasonToWrite> to_write;
    to_write.reserve(years.size());
    Refusals refusals;
    SeasonWriter writer(options, create_output);
    std::exception_ptr deciding;  // what deciding a season threw
    const auto write = [&] {
      try {
        for (std::size_t k = 0; k < years.size(); ++k) {
          ready[k].wait(false);
          if (failed[k]) return;
          BuiltSeason& season = built[k];
          const int year = Year::OfFileName(season.file_name).value().value();
          to_write.push_back({&season,
                              season_label[year],
                              year,
                              false,
                              {},
                              std::move(season.bytes),
                              std::move(season.archive_bytes)});
          DecideReplacement(options, to_write.back(), clubs, refusals);
          if (refusals.refused.empty()) writer.Add(to_write.back());
        }
      } catch (...) {
        deciding = std::current_exception();
      }
    };
    if (names) {
      NamingCache naming;
      for (std::size_t k = 0; k < years.size(); ++k) build(k, naming);
      write();
    } else {
      // Each building thread keeps a naming cache of its own from one season to the next.
      const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
      const std::size_t workers = std::min({years.size(), std::size_t{16}, cores});
      std::vector<NamingCache> namings(workers);
      RunJobs(
          years.size(), workers, [&](std::size_t k, std::size_t w) { build(k, namings[w]); },
          write);
    }
    for (std::size_t k = 0; k < years.size(); ++k) {
      if (failed[k]) std::rethrow_exception(failed[k]);
    }

    for (const SourceLeague& league : sources) {
      for (const std::string& note : league.left_out) {
        Say(SourceLabel(league) + ": left out " + note);
      }
    }
    std::map<std::string, std::set<char32_t>> dropped;
    for (const BuiltSeason& season : built) {
      for (const std::string& warning : season.warnings) Say(warning);
      for (const auto& [name, left_out] : season.dropped) {
        dropped[name].insert(left_out.begin(), left_out.end());
      }
    }
    std::vector<std::string> notes;
    for (const auto& [name, left_out] : dropped) notes.push_back(DroppedNote(name, left_out));
    SayCapped(notes, "names written without some of their characters");
    SayShortened(built, options.verbose);
    if (names) {
      std::vector<std::pair<int, std::string>> unused;
      for (const auto& [source, entry] : names->by_source) {
        if (!entry.used) unused.emplace_back(entry.line, source);
      }
      std::sort(unused.begin(), unused.end());
      notes.clear();
      for (const auto& [line, source] : unused) {
        notes.push_back(names->file + ":" + std::to_string(line) +
                        ": warning: no team is called \"" + source + "\"");
      }
      SayCapped(notes, "unused --names lines");
    }

    if (deciding) std::rethrow_exception(deciding);
    SayRefused(refusals);
    writer.Commit();
    for (const SeasonToWrite& season : to_write) {
      const BuiltSeason& b = *season.built;
      const std::string path = OutputPath(options.output, b.file_name);
      const DiskComparison& disk = season.on_disk;
      const int matches = disk.bytes.empty() ? b.matches : disk.new_matches;
      // The matches not played yet that the archive keeps: said only when there are some.
      const std::string fixtures =
          b.fixtures > 0
              ? " and " + CountOf(static_cast<std::size_t>(b.fixtures), "fixture", "fixtures")
              : std::string();
      if (season.exists && disk.kind == OnDisk::kSame) {
        Say(path + ": " + season.label + " unchanged, " +
            CountOf(static_cast<std::size_t>(matches), "match", "matches") + fixtures);
      } else if (season.exists && disk.kind == OnDisk::kGrown) {
        std::string added;
        for (const std::string& name : disk.added) added += (added.empty() ? "" : ", ") + name;
        Say(path + ": " + season.label + " updated, " + std::to_string(disk.old_matches) + " -> " +
            CountOf(static_cast<std::size_t>(matches), "match", "matches") + fixtures +
            (added.empty() ? "" : " (" + added + " added)"));
      } else if (!disk.bytes.empty()) {
        std::string kept;
        for (const std::string& name : disk.kept) kept += (kept.empty() ? "" : ", ") + name;
        Say(path + ": replaced with --force (" + disk.detail + "), " +
            CountOf(static_cast<std::size_t>(matches), "match", "matches") + fixtures +
            (kept.empty() ? "" : "; " + kept + " kept as the file had it"));
      } else {
        Say(path + ": " + (season.exists ? "replaced with --force (" + disk.detail + "), " : "") +
            CountOf(static_cast<std::size_t>(b.leagues), "league", "leagues") + ", " +
            CountOf(static_cast<std::size_t>(b.teams), "team", "teams") + ", " +
            CountOf(static_cast<std::size_t>(b.matches), "match", "matches") + fixtures);
      }
    }
    return 0;
  } catch (const ImportError& error) {
    // "file:line: reason" from the start of the line, as editors and scripts read it.
    Say(error.message());
    return 1;
  } catch (const UsageError& error) {
    Say("leaguestats import: " + error.message);
    return 2;
  }
}

int RunImport(const ImportOptions& options) {
  const struct SaidAtTheEnd {
    ~SaidAtTheEnd() { SayNow(); }
  } said;
  return ImportFiles(options);
}

}  // namespace

void AddImportCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = AddCommand(
      app, run, "import", [options] { return RunImport(*options); },
      "Reads football-data.co.uk CSV, openfootball JSON, hockey-reference schedules,\n"
      "results CSVs whose headers say what they hold (Home, GF, OT, SO, Playoff, ...)\n"
      "and, with --columns, any results CSV (comma, semicolon or tab between fields).\n"
      "Each FILE is one league (NAME: its name line); the leagues of one season go\n"
      "into one season file, Year<yyyy>.txt after the year the season ends (July-\n"
      "December starts are Y/Y+1). A later download of a season on disk updates it.");
  BindOption(*command, "-o,--output", options->output);
  BindOption(*command, "--year", options->year);
  BindOption(*command, "--league", options->league);
  BindOption(*command, "--season", options->season);
  BindOption(*command, "--columns", options->columns);
  BindOption(*command, "--where", options->where);
  BindOption(*command, "--names", options->names_file);
  AddClubsOption(*command, options->clubs_file);
  BindOption(*command, "--verbose", options->verbose);
  BindOption(*command, "--force", options->force);
  BindOption(*command, "files", options->files)->required();
}
