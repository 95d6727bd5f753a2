/*
 * Resets the screen to one full-size text window and titles it by whether football or hockey
 * accounts for every league, or neither does.
 */
#include "screens/season_title.h"

#include <string>

#include "console/palette.h"
#include "stats/sport.h"

void DrawSeasonTitle(const Season& store, TextConsole& console) {
  const SportCount count = CountSports(store);
  console.SetTextMode();
  console.SetWindow(1, 1, TextConsole::kColumns, TextConsole::kRows);
  console.ClearWindow();
  console.CurrentAttribute = kTitleColour;
  console.WriteText("Euro");
  if (count.football == store.LeagueCount) {
    console.WriteText(".Fotbal");
  } else if (count.hockey == store.LeagueCount) {
    console.WriteText("p.Hokej");
  } else {
    // Back to column 1, so that "FOT:" overwrites the four letters of "Euro".
    console.MoveCursor(1, 1);
    console.WriteText("FOT:" + std::to_string(count.football) +
                      " HO:" + std::to_string(count.hockey));
  }
}
