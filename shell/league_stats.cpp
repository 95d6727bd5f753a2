#include "shell/league_stats.h"

#include "screens/info_report.h"
#include "screens/league_overview.h"
#include "screens/league_table.h"
#include "screens/ranking.h"
#include "screens/team_detail.h"
#include "season/season_discovery.h"
#include "season/season_loader.h"
#include "shell/read_command_key.h"
#include "stats/season_load.h"
#include "stats/sport.h"

ReportResult RunSeasonCycle(SeasonStore& store, TextConsole& console, const std::string& directory,
                            CycleReport report) {
  LoadSeason(store, console, directory);
  DrawSeasonTitle(store, console);
  DrawLeagueOverview(store, console);
  const Ranking ranking = RankTeams(store);
  DrawRankingList(store, console, ranking);
  ReportResult result;
  result.status = ReportStatus::kSkipped;
  result.path = directory + "/" + InfoReportName(store);
  // Silent on failure in the program: the report is then missing and nothing else is affected.
  if (report == CycleReport::kWrite) result = WriteInfoReport(store, ranking, directory);
  console.SaveScreen(store.ScreenSnapshot);
  return result;
}

namespace {

// The league view until Esc, which brings the saved first screen back without redrawing it.
void RunLeagueView(SeasonStore& store, TextConsole& console) {
  for (;;) {
    ReadCommandKey(store, console);
    if (store.LastKey == 27) {
      console.RestoreScreen(store.ScreenSnapshot);
      console.MoveCursor(20, 25);
      return;
    }
    DrawTeamDetail(store, console, store.OpenLeague, store.LastKey);
  }
}

}  // namespace

void RunLeagueStats(SeasonStore& store, TextConsole& console, const std::string& directory) {
  FindSeasons(store, directory);
  for (;;) {
    RunSeasonCycle(store, console, directory);
    for (;;) {
      ReadCommandKey(store, console);
      if ((store.ArrowIndicator == 24 || store.ArrowIndicator == 25) &&
          store.SeasonList.size() > 1) {
        SwitchSeason(store);
        CloseSeasonFile(store);
        break;
      }
      if (store.LastKey == 27) {
        CloseSeasonFile(store);
        return;
      }
      if (store.LastKey == 0 || store.LastKey > store.LeagueCount) continue;
      DrawLeagueTable(store, console, store.LastKey);
      store.OpenLeague = store.LastKey;
      RunLeagueView(store, console);
    }
  }
}
