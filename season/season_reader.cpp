#include "season/season_reader.h"

#include <utility>
#include <vector>

#include "season/season_discovery.h"

std::optional<SeasonProblem> ReadSeason(Season& store, const std::string& directory,
                                        ValidationMode mode) {
  const std::string name = Year::Of(store.CurrentYear.view()).FileName();
  // The bytes of the season before are no longer needed: their memory takes the new ones.
  std::string bytes = std::move(store.SeasonFile.bytes);
  bool too_large = false;
  if (!ReadWholeFile(directory + "/" + name, bytes, &too_large)) {
    return SeasonProblem{Severity::kRefusal,
                         0,
                         0,
                         too_large ? "subor je vacsi ako 64 MB" : "subor Year200?.txt sa nenasiel.",
                         ReadFailureReason(directory + "/" + name),
                         name};
  }
  return ReadSeasonBytes(store, std::move(bytes), mode);
}

std::optional<SeasonProblem> ReadSeasonBytes(Season& store, std::string bytes,
                                             ValidationMode mode) {
  SeasonFile& file = store.SeasonFile;
  file.bytes = std::move(bytes);
  file.IndexLines();
  // The rules live in season_validation, shared with `leaguestats check`.
  // The program stops at the first refusal whatever it was asked.
  if (mode == ValidationMode::kEveryProblem) mode = ValidationMode::kFirstRefusal;
  std::vector<SeasonProblem> problems = ValidateSeasonRules(store, file, mode);
  if (problems.empty()) return std::nullopt;
  problems.front().file = Year::Of(store.CurrentYear.view()).FileName();
  return std::move(problems.front());
}
