/*
 * Loads one season, has its report written into the current directory and turns the outcome into a
 * message on standard error and an exit status. A report that was written and one already up to
 * date both give 0; a season that does not load, one with too few ranked teams and a failed write
 * give 1. ReportNotWritten stands outside the unnamed namespace so that other code can word a
 * failed write the same way.
 */
#include "shell/command_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "stats/season_load.h"

namespace {

// The report's path as the user would type it in the directory the program ran in.
std::string Shown(const std::string& path) {
  // Drops one leading "./", so "./Info2024.txt" is shown as "Info2024.txt"; another path is shown
  // whole.
  return path.starts_with("./") ? path.substr(2) : path;
}

int RunReport(const std::string& year) {
  SeasonLoader loader;
  const Season* store = LoadChosenSeason(loader, year, "leaguestats report");
  if (store == nullptr) return 1;
  const ReportResult report = WriteInfoReport(*store, ".");
  // There is no default case, so a compiler can warn here when a status is added.
  switch (report.status) {
    case ReportStatus::kWritten:
      std::fprintf(stderr, "leaguestats: wrote %s\n", Shown(report.path).c_str());
      return 0;
    case ReportStatus::kUnchanged:
      std::fprintf(stderr, "leaguestats: %s is up to date\n", Shown(report.path).c_str());
      return 0;
    case ReportStatus::kTooFewTeams:
      std::fprintf(stderr,
                   "leaguestats: no report for %s: it ranks fewer than %d teams that played at "
                   "home and away\n",
                   std::string(store->CurrentYear.view()).c_str(), kMinRankedTeams);
      return 1;
    // These two leave the switch for the shared failure message below.
    case ReportStatus::kFailed:
    case ReportStatus::kSkipped:
      break;
  }
  ReportNotWritten(report);
  return 1;
}

}  // namespace

void ReportNotWritten(const ReportResult& report) {
  // The file's kind is tested first, then the error number; a number of 0 gets its own words
  // because strerror(0) would describe a success.
  std::fprintf(stderr, "leaguestats: cannot write %s: %s\n", Shown(report.path).c_str(),
               report.not_regular  ? "not a regular file"
               : report.error != 0 ? std::strerror(report.error)
                                   : "not written");
  // A directory the user may not write to is most often the installed samples.
  if (report.error == EACCES || report.error == EROFS || report.error == EPERM) {
    std::fprintf(stderr,
                 "leaguestats: to keep reports, copy the seasons to a directory of your own "
                 "(leaguestats examples DIR copies the samples)\n");
  }
}

void AddReportCommand(CLI::App& app, CommandRunner& run) {
  auto year = std::make_shared<std::string>();
  CLI::App* command = AddCommand(app, run, "report", [year] { return RunReport(*year); });
  BindOption(*command, "--year", *year);
}
