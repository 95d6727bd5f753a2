#include "shell/season_command.h"

#include <cstdio>
#include <filesystem>

#include "season/season_discovery.h"

void AddYearOption(CLI::App& command, std::string& year) {
  command
      .add_option("--year", year, "The season of this year (default: latest)")
      // The years a season file name can carry.
      ->check(CLI::Range(1900, 2155))
      ->option_text("YYYY");
}

std::unique_ptr<SeasonStore> FindSeason(const std::string& year) {
  auto store = std::make_unique<SeasonStore>();
  FindSeasons(*store);
  if (!year.empty()) {
    store->CurrentYear.assign(std::to_string(std::stoi(year)));
  } else if (store->SeasonList.empty()) {
    std::fprintf(stderr, "leaguestats: no season file (Year<yyyy>.txt) in this directory\n");
    return nullptr;
  }
  // Only a missing file is told here; one that is unreadable or malformed is the loader's to
  // refuse, with its own reason.
  const std::string name = SeasonFileName(store->CurrentYear.view());
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    std::fprintf(stderr, "leaguestats: no season file %s in this directory\n", name.c_str());
    return nullptr;
  }
  return store;
}

void ReportRefusedSeason(const SeasonStore& store, const ProgramExit& exit) {
  std::fprintf(stderr, "leaguestats: %s: %s\n", SeasonFileName(store.CurrentYear.view()).c_str(),
               exit.message.c_str());
}
