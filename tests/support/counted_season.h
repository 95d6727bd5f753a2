// A season written inline, loaded the way the season cycle does it (SeasonLoader),
// for tests of what is computed; no screen.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "season/league_results.h"
#include "season/season.h"
#include "season/season_reader.h"
#include "season/season_validation.h"
#include "stats/season_load.h"
#include "stats/sport.h"
#include "stats/team_stats.h"
#include "support/temp_dir.h"

// Tests of what the records make of match groups that the program refuses (a letter that names
// no team, no score character) load their season past those rules: they come last, after
// the store is filled, so everything else is validated as usual.
struct PastMatchGroupRules {};

struct CountedSeason {
  explicit CountedSeason(std::string_view text, std::string year = "2005") {
    dir.Write("Year" + year + ".txt", text);
    const SeasonOrProblem loaded = loader.Load(year, dir.str());
    if (!loaded) throw std::runtime_error("refused: " + loaded.problem().box);
    store = &*loaded;
  }
  CountedSeason(std::string_view text, PastMatchGroupRules)
      : past(std::make_unique<Season>()), store(past.get()) {
    store->CurrentYear.assign("2005");
    store->SeasonFile.bytes = text;
    store->SeasonFile.IndexLines();
    const auto problems =
        ValidateSeasonRules(*store, store->SeasonFile, ValidationMode::kFirstRefusal);
    if (!problems.empty() && !problems.front().box.ends_with(" je chybny znak !")) {
      throw std::runtime_error("refused: " + problems.front().box);
    }
    // The rest of a load: validation has indexed the first result lines before it refused a
    // match group.
    ReadLeagueResults(*store);
    ComputeTeamStats(*store);
    DecideSport(*store);
  }

  Season& s() { return *store; }

  TempDir dir;
  SeasonLoader loader;
  std::unique_ptr<Season> past;  // a season past the rules the loader keeps, built here
  Season* store = nullptr;       // the loader's or `past`
};
