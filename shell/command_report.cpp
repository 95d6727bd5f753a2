#include "shell/command_report.h"

#include <cstdio>
#include <filesystem>

#include "screens/ranking.h"
#include "season/season_discovery.h"
#include "shell/league_stats.h"

namespace {

int RunReport(const std::string& year) {
  std::unique_ptr<SeasonStore> store = FindSeason(year);
  if (!store) return 1;
  OffScreen screen;
  const std::string name = "Info" + std::string(store->CurrentYear.view()) + ".txt";
  std::error_code ignored;
  try {
    RunSeasonCycle(*store, screen.console, ".");
  } catch (const ProgramExit& exit) {
    ReportRefusedSeason(*store, exit);
    return 1;
  }
  if (!std::filesystem::exists(name, ignored)) {
    std::fprintf(stderr, "leaguestats: %s not written\n", name.c_str());
    return 1;
  }
  std::fprintf(stderr, "leaguestats: wrote %s\n", name.c_str());
  return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandRunner& run) {
  auto year = std::make_shared<std::string>();
  CLI::App* command =
      app.add_subcommand("report", "Write the report Info<yyyy>.txt without a screen");
  AddYearOption(*command, *year);
  command->callback([year, &run] { run = [year] { return RunReport(*year); }; });
}
