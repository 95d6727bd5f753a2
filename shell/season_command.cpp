#include "shell/season_command.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "season/season_discovery.h"
#include "shell/command_history.h"
#include "shell/command_line.h"
#include "system/terminal_text.h"

namespace {

constexpr const char* kWhatToDo = "try 'leaguestats examples ~/seasons' or 'leaguestats import'";

}  // namespace

std::string NoSeasonHere() {
  return std::string("no season file here; ") + kWhatToDo;
}

std::string NoSeasonToRead(bool refused) {
  return refused ? "no season file here loads; 'leaguestats check' says why" : NoSeasonHere();
}

std::string SeasonsHere(const std::vector<std::string>& names) {
  std::vector<int> years;
  for (const std::string& name : names) {
    if (const auto year = Year::OfFileName(name)) years.push_back(year->value());
  }
  return years.empty() ? std::string("it holds none; ") + kWhatToDo
                       : "its seasons: " + YearsText(years);
}

std::optional<std::string> FindSeason(const std::string& year, SeasonChoice* seasons,
                                      std::string_view command) {
  const std::string said(command);
  // A year asked for is the middle of the list, so Up and Down reach the seasons around it.
  SeasonChoice choice = year.empty() ? FindSeasons() : FindSeasons(".", year);
  std::string found(choice.year.view());
  if (year.empty() && choice.list.empty()) {
    std::fprintf(stderr, "%s: %s\n", said.c_str(), NoSeasonHere().c_str());
    return std::nullopt;
  }
  // Only a missing file is told here; one that is unreadable or malformed is the loader's to
  // refuse, with its own reason.
  const std::string name = Year::Of(found).FileName();
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    std::fprintf(stderr, "%s: no season file %s in this directory; %s\n", said.c_str(),
                 name.c_str(), SeasonsHere(ListSeasonFiles(".")).c_str());
    return std::nullopt;
  }
  if (seasons) *seasons = std::move(choice);
  return found;
}

void ReportRefusedSeason(std::string_view year, const ProgramExit& exit, std::string_view command) {
  const std::string said(command);
  // The detail says where, as file:line:column: reason; the error box's text is the fallback.
  if (!exit.detail.empty()) {
    std::fprintf(stderr, "%s: %s\n", said.c_str(), Printable(exit.detail).c_str());
  } else {
    std::fprintf(stderr, "%s: %s: %s\n", said.c_str(), Year::Of(year).FileName().c_str(),
                 Printable(exit.message).c_str());
  }
}

void ReportRefusedSeason(const SeasonProblem& problem, std::string_view command) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(command.size()), command.data(),
               FormatProblem(problem.file, problem).c_str());
}

Season* LoadChosenSeason(SeasonLoader& loader, const std::string& year, std::string_view command) {
  const std::optional<std::string> found = FindSeason(year, nullptr, command);
  if (!found) return nullptr;
  const SeasonOrProblem store = loader.Load(*found);
  if (!store) {
    ReportRefusedSeason(store.problem(), command);
    return nullptr;
  }
  return &store.season();
}
