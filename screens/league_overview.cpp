#include "screens/league_overview.h"

void DrawLeagueOverview(SeasonStore&, TextConsole&) {}
