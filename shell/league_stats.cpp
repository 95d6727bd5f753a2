#include "shell/league_stats.h"

#include "console/key_codes.h"
#include "console/screen_helpers.h"
#include "screens/info_report.h"
#include "screens/league_overview.h"
#include "screens/league_table.h"
#include "screens/ranking.h"
#include "screens/season_title.h"
#include "screens/team_detail.h"
#include "season/season_discovery.h"
#include "shell/read_command_key.h"
#include "stats/season_load.h"

namespace {

// The error box with the refusal's text, then the end of the program (status 1), saying where
// in the file once the terminal is restored.
[[noreturn]] void RefuseSeason(TextConsole& console, const SeasonProblem& problem) {
  ShowErrorAndExit(console, problem.box, FormatProblem(problem.file, problem));
}

}  // namespace

SeasonCycle RunSeasonCycle(SeasonLoader& loader, std::string_view year, TextConsole& console,
                           const std::string& directory, CycleReport report) {
  // The interrupt key stays an ordinary code whoever runs the cycle.
  console.IgnoreInterruptKey();
  const SeasonOrProblem loaded = loader.Load(year, directory);
  if (!loaded) RefuseSeason(console, loaded.problem());
  const Season& store = *loaded;
  DrawSeasonTitle(store, console);
  DrawLeagueOverview(store, console);
  return {*loaded, DrawRanking(store, console, directory, report == CycleReport::kWrite)};
}

namespace {

// Where the program is: each state draws on entry and has one key routine that says where
// the key leads.
enum class State { kSeasonCycle, kOverview, kLeagueView, kEnd };

// Up or Down to another season (when there is one), Esc ends, a league's letter opens its
// table; other keys stay on the overview.
State OverviewKey(const Season& store, Browsing& browsing, TextConsole& console) {
  ReadCommandKey(browsing, console);
  if ((browsing.ArrowIndicator == kArrowUp || browsing.ArrowIndicator == kArrowDown) &&
      browsing.seasons.list.size() > 1) {
    SwitchSeason(browsing.seasons,
                 browsing.ArrowIndicator == kArrowUp ? SeasonStep::kEarlier : SeasonStep::kLater);
    browsing.ArrowIndicator = kArrowNone;
    return State::kSeasonCycle;
  }
  if (browsing.LastKey == kEscape) return State::kEnd;
  if (browsing.LastKey == 0 || browsing.LastKey > store.LeagueCount) return State::kOverview;
  browsing.ColumnShift =
      static_cast<std::uint8_t>(DrawLeagueTable(store, console, browsing.LastKey));
  browsing.OpenLeague = browsing.LastKey;
  return State::kLeagueView;
}

// Esc brings the saved first screen back without redrawing it; any other key is a team's
// detail (or nothing).
State LeagueViewKey(const Season& store, Browsing& browsing, TextConsole& console) {
  ReadCommandKey(browsing, console);
  if (browsing.LastKey == kEscape) {
    console.RestoreScreen(browsing.FirstScreen);
    console.MoveCursor(20, TextConsole::kRows);
    return State::kOverview;
  }
  browsing.LastKey = static_cast<std::uint8_t>(
      DrawTeamDetail(store, console, browsing.OpenLeague, browsing.LastKey, browsing.ColumnShift));
  return State::kLeagueView;
}

}  // namespace

void RunLeagueStats(SeasonLoader& loader, Browsing& browsing, TextConsole& console,
                    const std::string& directory, const LeagueStatsRun& run) {
  // From here on the interrupt key is an ordinary code (each cycle says so again).
  console.IgnoreInterruptKey();
  browsing.seasons = run.seasons ? *run.seasons : FindSeasons(directory);
  if (!run.year.empty()) browsing.seasons.year.assign(run.year);
  const Season* shown = nullptr;  // the loader's, from the first cycle on
  State state = State::kSeasonCycle;
  for (;;) {
    switch (state) {
      case State::kSeasonCycle: {
        const SeasonCycle cycle =
            RunSeasonCycle(loader, browsing.seasons.year.view(), console, directory, run.report);
        shown = &cycle.season;
        console.SaveScreen(browsing.FirstScreen);
        if (cycle.report.status == ReportStatus::kFailed && run.on_report_failure) {
          run.on_report_failure(cycle.report);
        }
        state = State::kOverview;
        break;
      }
      case State::kOverview:
        state = OverviewKey(*shown, browsing, console);
        break;
      case State::kLeagueView:
        state = LeagueViewKey(*shown, browsing, console);
        break;
      case State::kEnd:
        return;
    }
  }
}

void RunLeagueStats(SeasonLoader& loader, TextConsole& console, const std::string& directory,
                    const LeagueStatsRun& run) {
  Browsing browsing;
  RunLeagueStats(loader, browsing, console, directory, run);
}
