// leaguestats: browse the seasons of the current directory; subcommands around it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "season/season.h"
#include "shell/command_check.h"
#include "shell/command_examples.h"
#include "shell/command_export.h"
#include "shell/command_history.h"
#include "shell/command_import.h"
#include "shell/command_line.h"
#include "shell/command_matches.h"
#include "shell/command_odds.h"
#include "shell/command_print.h"
#include "shell/command_report.h"
#include "shell/command_site.h"
#include "shell/command_table.h"
#include "shell/league_stats.h"
#include "shell/option_table.h"
#include "shell/season_command.h"
#include "system/batch_journal.h"

namespace {

int RunInteractive(const std::string& year) {
  LeagueStatsRun run{year, CycleReport::kWrite, {}, {}};
  // A season asked for is looked for before the terminal is set up, and refused there.
  if (!year.empty() && !FindSeason(year, &run.seasons.emplace())) return 1;
  // A folder without seasons is the likeliest first run: the box stays the program's, and what
  // to do comes after it in place of a year nobody asked for.
  const bool no_seasons = year.empty() && FindSeasons(".").list.empty();
  ProgramExit result;
  // Reports that could not be written, said once each when the terminal is back.
  std::vector<ReportResult> failed;
  const auto remember = [&failed](const ReportResult& report) {
    std::erase_if(failed, [&](const ReportResult& r) { return r.path == report.path; });
    failed.push_back(report);
  };
  try {
    CursesTerminal terminal;  // restores the terminal when it goes out of scope
    TextConsole console(terminal);
    run.on_report_failure = remember;
    SeasonLoader loader;
    RunLeagueStats(loader, console, ".", run);
  } catch (const ProgramExit& exit) {
    result = exit;
  }
  for (const ReportResult& report : failed) ReportNotWritten(report);
  const std::string& said = result.detail.empty() ? result.message : result.detail;
  if (no_seasons && result.status != 0) {
    std::fprintf(stderr, "leaguestats: %s\n", NoSeasonHere().c_str());
  } else if (!said.empty())
    std::fprintf(stderr, "leaguestats: %s\n", Printable(said).c_str());
  return result.status;
}

constexpr const char* kKeys = R"(
Without a command, leaguestats shows the latest season of the directory (80x25),
or the season of --year YYYY:
  a-z       a league's table on the first screen, a team's detail in a table
  Esc       back to the first screen; on the first screen, end the program
  Up, Down  the earlier or the later season
  ?         a help window over the screen; any key closes it
  Ctrl+L    redraw the terminal
  Ctrl+Z    suspend; fg brings the screen back
It writes the report Info<yyyy>.txt of the season it opens.

See leaguestats(1).)";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Browse the sports seasons (Year<yyyy>.txt) of the current directory.",
               "leaguestats"};
  ConfigureParser(app);
  app.set_version_flag("--version", "leaguestats " LS_VERSION);
  std::vector<std::string> directories;
  AddDirectoryOption(app, directories);
  std::string year;
  BindOption(app, "--year", year);
  app.fallthrough();             // inherited by the subcommands: -C after a subcommand's name too
  app.require_subcommand(0, 1);  // one command a call: a second word is the first one's
  CommandRunner run;
  // Subcommands: each unit's Add...Command(app, run).
  AddPrintCommand(app, run);
  AddExportCommand(app, run);
  AddReportCommand(app, run);
  AddCheckCommand(app, run);
  AddImportCommand(app, run);
  AddHistoryCommand(app, run);
  AddH2hCommand(app, run);
  AddMatchesCommand(app, run);
  AddExamplesCommand(app, run);
  AddHelpCommand(app, run);
  AddOddsCommand(app, run);
  AddSiteCommand(app, run);
  AddTableCommand(app, run);
  app.footer(kKeys);  // after the subcommands, which would inherit it

  const int parsed = ParseCommandLine(app, argc, argv);
  if (parsed >= 0) return FinishStandardOutput("leaguestats", parsed);
  // --year before the command is the command's, for every command that reads a season.
  if (run) {
    if (const int status = HandOptionToCommand(app, "--year", year); status >= 0) return status;
  }
  if (!EnterDirectory("leaguestats", directories)) return 2;
  // A batch of files a killed run left half placed is made whole before anything reads them.
  for (const std::string& said : FinishCutBatches(".")) {
    std::fprintf(stderr, "leaguestats: %s\n", Printable(said).c_str());
  }
  return FinishStandardOutput("leaguestats", run ? run() : RunInteractive(year));
}
