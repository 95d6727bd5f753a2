// Small helpers for the importer's tests: fixture files and a season loaded back as
// leaguestats loads it.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/scripted_terminal.h"
#include "console/text_console.h"
#include "season/season_loader.h"
#include "season/season_store.h"
#include "stats/team_stats.h"

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LS_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Validated, indexed and with every team's records, or an exception from validation.
inline std::unique_ptr<SeasonStore> LoadSeasonBytes(const std::string& bytes) {
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  ValidateSeasonBytes(*store, console, bytes);
  IndexResultLines(*store);
  ComputeTeamStats(*store);
  return store;
}
