#include "screens/team_detail.h"

void DrawTeamDetail(SeasonStore& store, TextConsole&, int, int) { store.LastKey = 0; }
