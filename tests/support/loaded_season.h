// A season written inline, loaded into a store the way the season cycle does it (LoadSeason
// and the title line), on a scripted console, for tests of what is computed or drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "season/season_loader.h"
#include "season/season_store.h"
#include "stats/season_load.h"
#include "stats/sport.h"
#include "support/temp_dir.h"

struct LoadedSeason {
  explicit LoadedSeason(std::string_view text, std::string year = "2005")
      : store(std::make_unique<SeasonStore>()), console(terminal) {
    dir.Write("Year" + year + ".txt", text);
    store->CurrentYear.assign(year);
    LoadSeason(*store, console, dir.str());
    DrawSeasonTitle(*store, console);
  }

  SeasonStore& s() { return *store; }

  TempDir dir;
  std::unique_ptr<SeasonStore> store;  // large: kept off the stack
  ScriptedTerminal terminal;
  TextConsole console;
};
