/*
 * Lists the problems of season files and, when asked, mends them first. CheckSeasonFiles picks the
 * files and hands them one by one to CheckOne, which reads the bytes, tries the mend in memory,
 * replaces the file only if the result would load, and then lists the problems of whatever bytes
 * the file now holds. Messages gather in one string that the command writes at the end. The exit
 * status is 0 only when no file failed.
 */
#include "shell/command_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "season/season.h"
#include "season/season_discovery.h"
#include "season/season_file.h"
#include "season/season_mend.h"
#include "season/season_slips.h"
#include "season/season_validation.h"
#include "shell/match_archive_files.h"
#include "shell/season_command.h"
#include "stats/season_load.h"
#include "system/safe_files.h"

namespace {

std::string Plural(std::size_t n, const char* what, const char* many = "s") {
  return std::to_string(n) + " " + what + (n == 1 ? "" : many);
}

// Keeps the old bytes as a backup and writes the new ones, both or neither. The backup is
// NAME~, unless that holds something else (the user's own backup, an earlier fix's): then the
// first free NAME~1, NAME~2, ... A link is followed: the file it names is mended, and its
// backup is kept beside that file. The reason when it fails; `backup` is the backup's path.
std::string ReplaceKeepingBackup(const std::string& path, const std::string& old_bytes,
                                 const std::string& new_bytes, std::string& backup) {
  // Works on the link's target, so that the link itself stays a link and the new bytes land in the
  // file it names.
  std::filesystem::path real(path);
  std::error_code error;
  if (std::filesystem::is_symlink(real, error)) {
    real = std::filesystem::canonical(real, error);
    if (error) return "cannot follow the link: " + error.message();
  }
  const std::string dir = real.has_parent_path() ? real.parent_path().string() : ".";
  const std::string name = real.filename().string();
  auto reason = [](const FileWriteResult& result) {
    return result.error != 0 ? std::string(": ") + std::strerror(result.error) : std::string();
  };

  // Backup and new contents go into one batch and are placed together by Commit; the early returns
  // before it leave the batch uncommitted, so the old file stays as it is.
  FileBatch batch;
  std::string backup_name;
  // Tries a hundred names: NAME~ for n = 0, then NAME~1 to NAME~99.
  for (int n = 0; n < 100 && backup_name.empty(); ++n) {
    const std::string candidate = name + "~" + (n == 0 ? "" : std::to_string(n));
    // A file that already holds the old bytes serves as the backup, so mending the same contents
    // again does not pile up copies.
    if (HoldsExactly(dir + "/" + candidate, old_bytes)) {
      backup_name = candidate;  // already kept: nothing to write
      break;
    }
    const FileWriteResult added = batch.Add(dir, candidate, old_bytes, Existing::kKeep);
    if (added.status == FileWrite::kWritten) {
      backup_name = candidate;
    } else if (added.status != FileWrite::kExists && added.status != FileWrite::kNotRegular) {
      return "cannot write " + PrintableName(candidate) + reason(added);
    }
  }
  if (backup_name.empty())
    return "no free name for the backup (" + PrintableName(name) + "~99 is taken)";
  const FileWriteResult added = batch.Add(dir, name, new_bytes, Existing::kReplace);
  if (added.status == FileWrite::kNotRegular) return "not a regular file";
  if (added.status != FileWrite::kWritten) return "cannot replace it" + reason(added);
  const FileWriteResult placed = batch.Commit();
  if (placed.status == FileWrite::kExists) {
    return PrintableName(placed.name) + " appeared meanwhile; nothing was changed";
  }
  if (placed.status != FileWrite::kWritten) return "cannot replace it" + reason(placed);
  // Without a link the backup is told in the caller's own spelling: for "d/Year2024.txt" and the
  // backup "Year2024.txt~1", the "~1" is appended to the path. Through a link it is the path
  // beside the real file.
  backup = real == std::filesystem::path(path) ? path + backup_name.substr(name.size())
                                               : dir + "/" + backup_name;
  return "";
}

// Why a link is not followed to mend the file it names: a file outside the folder of the
// link (a planted "Year2024.txt -> ../.bashrc") is not the user's season; --force follows it.
std::string LinkLeavingTheFolder(const std::string& path, bool force) {
  std::error_code error;
  if (force || !std::filesystem::is_symlink(path, error)) return "";
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return "cannot follow the link: " + error.message();
  // A bare file name has no parent path, hence absolute() first. Both sides are canonical because
  // lexically_relative compares only the text of paths and would be misled by links in the
  // folder's own path.
  const std::filesystem::path folder =
      std::filesystem::canonical(std::filesystem::absolute(path).parent_path(), error);
  if (error) return "cannot follow the link: " + error.message();
  // From folder /a/s, the target /a/x.txt becomes "../x.txt", whose first part ".." marks it as
  // outside; /a/s/old/x.txt becomes "old/x.txt" and is followed.
  const std::filesystem::path inside = target.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..") {
    return "it is a link to a file outside its folder (" + PrintableName(target.string()) +
           "); --force follows it";
  }
  return "";
}

// The names the program itself could open: exactly Year<yyyy>.txt.
bool IsSeasonName(const std::string& name) {
  if (name.size() != 12) return false;
  for (std::size_t i = 4; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

// Adds the fixed letters to IsSeasonName, which looks only at the length and the four digits:
// "YEAR2024.TXT" passes there but not here.
bool IsYearTxtName(const std::string& name) {
  return IsSeasonName(name) && name.starts_with("Year") && name.ends_with(".txt");
}

// The match archive beside a season that loads: what of it no longer fits is said; the
// season's own status does not change, since the programs leave such rows out.
void CheckArchive(const std::string& path, int year, const std::string& bytes, std::string& out) {
  const std::filesystem::path season(path);
  const std::string dir = season.has_parent_path() ? season.parent_path().string() : ".";
  SeasonLoader loader;
  const SeasonOrProblem store = loader.LoadBytes(std::to_string(year), bytes);
  // A season that does not load has no match rows to compare the archive with, so nothing is said
  // of it.
  if (!store) return;
  const std::vector<MatchRow> rows = SeasonMatchRows(*store);
  std::vector<std::string> notes;
  bool present = false;
  const MatchArchive archive = ArchiveBeside(dir, year, rows, notes, &present);
  if (!present) return;
  for (const std::string& note : notes) out += note + "\n";
  out += PrintableName(ArchiveFileName(year)) + ": " + Plural(archive.rows.size(), "match", "es") +
         " of " + std::to_string(rows.size()) + " with dates or odds, " +
         Plural(archive.odds_columns.size(), "odds column") +
         (archive.fixtures.empty()
              ? ""
              : ", " + Plural(archive.fixtures.size(), "fixture") + " not yet played") +
         "\n";
}

// One file: its problems and its summary; true when it loads.
bool CheckOne(const std::string& path, const std::string& shown, const CheckOptions& options,
              std::string& out) {
  const std::string printable = PrintableName(shown);
  const std::string name = std::filesystem::path(shown).filename().string();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    out += printable + ": cannot read: " + ReadFailureReason(path) + "\n";
    return false;
  }
  // Bytes that OtherFileKind recognizes are not mended, even with --force.
  const bool fix = options.fix && OtherFileKind(bytes).empty();
  std::optional<CheckListing> mended_listing;  // the mended bytes', once they are the file's
  // Only the mend is withheld for another name; the file is still checked below.
  if (fix && !options.force && !IsYearTxtName(name)) {
    out += printable + ": not fixed: only files named Year<yyyy>.txt are (--force fixes it)\n";
  } else if (fix) {
    const MendedSeason mended = MendSeasonText(bytes);
    for (const std::string& note : mended.left) out += printable + ": not fixed: " + note + "\n";
    std::string refused_after;
    // The mended bytes are checked in memory before anything is written, so a mend that would
    // still leave the file refused never touches it. The link is examined only after that.
    if (mended.bytes != bytes) {
      mended_listing = ListSeasonProblems(mended.bytes);
      if (!mended_listing->other.empty() || mended_listing->refused) {
        refused_after = "leaguestats would refuse it after the mend too (" +
                        Plural(mended_listing->summary.refusals, "error") +
                        "); nothing was changed";
      } else {
        refused_after = LinkLeavingTheFolder(path, options.force);
      }
    }
    if (!refused_after.empty()) {
      // The file keeps its old bytes, so the listing of the mended ones must go; otherwise the
      // problems shown below would be those of contents that were never written.
      mended_listing.reset();
      out += printable + ": not fixed: " + refused_after + "\n";
    } else if (mended.bytes != bytes) {
      std::string changes;
      for (const std::string& change : mended.changes) {
        changes += (changes.empty() ? "" : ", ") + change;
      }
      std::string backup;
      const std::string failed = ReplaceKeepingBackup(path, bytes, mended.bytes, backup);
      if (!failed.empty()) {
        mended_listing.reset();
        out += printable + ": not fixed: " + failed + "\n";
        return false;
      }
      // Puts the backup in the user's spelling: with path "./Year2024.txt" and shown
      // "Year2024.txt", the backup "./Year2024.txt~" is shown as "Year2024.txt~". The backup of a
      // followed link may lie elsewhere and keeps its full path.
      const std::string shown_backup =
          backup.starts_with(path) ? shown + backup.substr(path.size()) : backup;
      out += printable + ": fixed: " + changes + "; the old file is " +
             PrintableName(shown_backup) + "\n";
      // The archive check at the end must read what the file now holds.
      bytes = mended.bytes;
    }
  }

  // After a successful mend its listing is already at hand and is reused, sparing a second pass
  // over the rules.
  const CheckListing listing =
      mended_listing ? std::move(*mended_listing) : ListSeasonProblems(bytes);
  if (!listing.other.empty()) {
    out += printable + ": " + listing.other + "\n";
    return false;
  }
  for (const SeasonProblem& problem : listing.problems) {
    out += FormatProblem(shown, problem) + "\n";
  }
  const SeasonSummary& summary = listing.summary;
  const std::size_t refusals = summary.refusals, warnings = summary.warnings;
  if (listing.refused) {
    out += printable + ": " + Plural(refusals, "error") +
           (warnings ? ", " + Plural(warnings, "warning") : "") + ": leaguestats refuses it\n";
    return false;
  }
  out += printable + ": " + Plural(static_cast<std::size_t>(summary.leagues), "league") + ", " +
         Plural(static_cast<std::size_t>(summary.teams), "team") + ", " +
         Plural(static_cast<std::size_t>(summary.matches), "match", "es") +
         (warnings ? ", " + Plural(warnings, "warning") : "") + "\n";
  // "Year1800.txt" has the right shape but lies outside 1900 to 2155, so it gives no year and
  // counts as a failure although its contents passed the rules.
  const std::optional<Year> year = Year::OfFileName(name);
  if (IsYearTxtName(name) && !year) {
    out += printable +
           ": leaguestats lists only Year1900.txt to Year2155.txt: it will not open "
           "this file\n";
    return false;
  }
  // The branch above has returned for a well-formed name without a year, so `year` holds a value
  // here. Files of other names skip the archive.
  if (IsYearTxtName(name)) CheckArchive(path, year->value(), bytes, out);
  return true;
}

}  // namespace

int CheckSeasonFiles(const std::string& directory, const std::vector<std::string>& names, bool fix,
                     std::string& out) {
  return CheckSeasonFiles(directory, names, CheckOptions{fix, false}, out);
}

int CheckSeasonFiles(const std::string& directory, const std::vector<std::string>& names,
                     const CheckOptions& options, std::string& out) {
  std::vector<std::string> files = names;
  if (files.empty()) {
    for (const std::string& name : ListSeasonFiles(directory)) {
      if (IsSeasonName(name)) files.push_back(name);
    }
    if (files.empty()) {
      out += "no Year<yyyy>.txt in " + PrintableName(directory) + "\n";
      return 1;
    }
  }
  bool all_valid = true;
  for (const std::string& name : files) {
    // An absolute name stands on its own; others are joined to the directory.
    const std::string path = name.starts_with('/') ? name : directory + "/" + name;
    // CheckOne stands left of && so that it still runs after an earlier file has failed.
    all_valid = CheckOne(path, name, options, out) && all_valid;
  }
  return all_valid ? 0 : 1;
}

void AddCheckCommand(CLI::App& app, CommandRunner& run) {
  struct Options {
    std::vector<std::string> files;
    bool fix = false;
    bool force = false;
  };
  // Shared with the callback, which runs after this function has returned.
  auto options = std::make_shared<Options>();
  CLI::App* check = AddCommand(app, run, "check", [options] {
    if (options->files.empty() && FindSeasons(".").list.empty()) {
      std::fprintf(stderr, "leaguestats check: %s\n", NoSeasonHere().c_str());
      return 1;
    }
    std::string out;
    const int status =
        CheckSeasonFiles(".", options->files, CheckOptions{options->fix, options->force}, out);
    // A listing that could not be written gives 1 even when the files are fine.
    return WriteStandardOutput("leaguestats check", out) ? status : 1;
  });
  BindOption(*check, "FILE", options->files);
  BindOption(*check, "--fix", options->fix);
  BindOption(*check, "--force", options->force);
}
