/*
 * Sums each league's results over its teams' home records and colours the matches-per-draw figure
 * by how low it is; the caller must leave the cursor where the season label belongs.
 */
#include "screens/league_overview.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/glyphs.h"
#include "console/palette.h"
#include "console/screen_helpers.h"

void DrawLeagueOverview(const Season& store, TextConsole& console) {
  CursorRight(console);
  console.WriteText(Year::Of(store.CurrentYear.view()).Label());

  const int n = store.LeagueCount;
  for (int l = 1; l <= n && l <= kMaxLeagues; ++l) {
    // Centres the block: 6 leagues take rows 11 to 16.
    console.MoveCursor(1, (26 - n) / 2 + l);
    console.CurrentAttribute = kKeyColour;
    console.WriteText(std::string{static_cast<char>('A' + l - 1), ' '});
    console.CurrentAttribute = kTextColour;
    console.WriteGlyphs(store.Names[l][0].view());
    // The figure goes over whatever the name left in these columns.
    console.MoveCursor(15, console.CursorRow());
    console.WriteText(" ");

    // Wider than the 8-bit counters: a league has far more than 255 matches.
    std::uint32_t won = 0, drawn = 0, lost = 0;
    for (int t = 1; t <= store.TeamCount[l] && t <= kMaxTeams; ++t) {
      // Home records alone count each match once; adding Away would double it.
      const GroupStats& home = store.Stats[l][t].Home;
      won += home.Won;
      drawn += home.Drawn;
      lost += home.Lost;
    }
    // Without draws the division below would be by zero.
    if (drawn == 0) {
      console.WriteText(kNoFigure);
      continue;
    }
    const double ratio = static_cast<double>(won + drawn + lost) / drawn;
    // 100 matches with 28 draws give 3.57, green only for 'H'.
    const bool green = ratio <= 3.4 || (store.Sport == 'H' && ratio <= 4.5);
    console.CurrentAttribute = green ? kDrawColour : kTextColour;
    WriteRatio(console, ratio);
  }
}
