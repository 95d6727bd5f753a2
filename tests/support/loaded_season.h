// A season written inline, loaded the way the season cycle does it (SeasonLoader and the title
// line), on a scripted console, for tests of what is drawn.
#pragma once

#include <string>
#include <string_view>

#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "screens/season_title.h"
#include "support/counted_season.h"

struct LoadedSeason : CountedSeason {
  explicit LoadedSeason(std::string_view text, std::string year = "2005")
      : CountedSeason(text, std::move(year)), console(terminal) {
    DrawSeasonTitle(*store, console);
  }
  LoadedSeason(std::string_view text, PastMatchGroupRules past)
      : CountedSeason(text, past), console(terminal) {
    DrawSeasonTitle(*store, console);
  }

  OffScreenTerminal terminal;
  TextConsole console;
};
