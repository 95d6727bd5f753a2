#include "shell/league_stats.h"

#include "screens/league_overview.h"
#include "screens/league_table.h"
#include "screens/ranking.h"
#include "screens/team_detail.h"
#include "season/season_discovery.h"
#include "season/season_loader.h"
#include "shell/read_command_key.h"
#include "stats/sport.h"
#include "stats/team_stats.h"

void RunSeasonCycle(SeasonStore& store, TextConsole& console, const std::string& directory,
                    bool write_report) {
  ValidateSeason(store, console, directory);
  BindSeasonFile(store);
  IndexResultLines(store);
  ComputeTeamStats(store);
  DetectSport(store, console);
  DrawLeagueOverview(store, console);
  DrawRanking(store, console, directory, write_report);
  console.SaveScreen(store.ScreenSnapshot);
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

void RunLeagueStats(SeasonStore& store, TextConsole& console, const std::string& directory,
                    const LeagueStatsStart& start) {
  FindSeasons(store, directory);
  if (!start.year.empty()) store.CurrentYear.assign(start.year);
  for (;;) {
    RunSeasonCycle(store, console, directory, start.write_report);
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
