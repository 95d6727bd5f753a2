#include "shell/season_command.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "season/season_discovery.h"
#include "shell/command_line.h"
#include "system/terminal_text.h"

std::string NoSeasonHere() {
  return "no season file here; try 'leaguestats examples ~/seasons' or 'leaguestats import'";
}

std::unique_ptr<Season> FindSeason(const std::string& year, SeasonChoice* seasons) {
  auto store = std::make_unique<Season>();
  // A year asked for is the middle of the list, so Up and Down reach the seasons around it.
  SeasonChoice choice = year.empty() ? FindSeasons() : FindSeasons(".", year);
  store->CurrentYear = choice.year;
  if (year.empty() && choice.list.empty()) {
    std::fprintf(stderr, "leaguestats: no season file (Year<yyyy>.txt) in this directory\n");
    return nullptr;
  }
  // Only a missing file is told here; one that is unreadable or malformed is the loader's to
  // refuse, with its own reason.
  const std::string name = Year::Of(store->CurrentYear.view()).FileName();
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    std::fprintf(stderr, "leaguestats: no season file %s in this directory\n", name.c_str());
    return nullptr;
  }
  if (seasons) *seasons = std::move(choice);
  return store;
}

void ReportRefusedSeason(const Season& store, const ProgramExit& exit) {
  // The detail says where, as file:line:column: reason; the error box's text is the fallback.
  if (!exit.detail.empty()) {
    std::fprintf(stderr, "leaguestats: %s\n", Printable(exit.detail).c_str());
  } else {
    std::fprintf(stderr, "leaguestats: %s: %s\n",
                 Year::Of(store.CurrentYear.view()).FileName().c_str(),
                 Printable(exit.message).c_str());
  }
}

void ReportRefusedSeason(const SeasonProblem& problem) {
  std::fprintf(stderr, "leaguestats: %s\n", FormatProblem(problem.file, problem).c_str());
}
