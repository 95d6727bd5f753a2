#include "screens/league_table.h"

void DrawLeagueTable(SeasonStore& store, TextConsole& console, int) {
  store.ColumnShift = 0;
  console.CurrentAttribute = 7;
  console.ClearWindow();
}
