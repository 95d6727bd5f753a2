#include "season/season_loader.h"

#include <string_view>
#include <utility>

#include "console/screen_helpers.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"

std::vector<std::uint16_t> FindFirstResultLines(const SeasonFile& file) {
  std::vector<std::uint16_t> found;
  FirstResultLineRule rule;
  const std::size_t count = std::min<std::size_t>(file.LineCount(), kMaxLines);
  for (std::size_t i = 1; i <= count; ++i) {
    if (rule.Starts(file.LineText(i, 1))) found.push_back(static_cast<std::uint16_t>(i));
  }
  return found;
}

void ValidateSeason(SeasonStore& store, TextConsole& console, const std::string& directory,
                    ValidationMode mode) {
  console.IgnoreInterruptKey();
  const std::string name = SeasonFileName(store.CurrentYear.view());
  // The bytes of the season before are no longer needed: their memory takes the new ones.
  std::string bytes = std::move(store.SeasonFile.bytes);
  bool too_large = false;
  if (!ReadWholeFile(directory + "/" + name, bytes, &too_large)) {
    RefuseSeason(console, name,
                 {Severity::kRefusal, 0, 0,
                  too_large ? "subor je vacsi ako 64 MB" : "subor Year200?.txt sa nenasiel.",
                  ReadFailureReason(directory + "/" + name)});
  }
  ValidateSeasonBytes(store, console, std::move(bytes), mode);
}

void ValidateSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes,
                         ValidationMode mode) {
  SeasonFile& file = store.SeasonFile;
  file.bytes = std::move(bytes);
  file.IndexLines();
  // The rules live in season_validation, shared with `leaguestats check`.
  // The program stops at the first refusal whatever it was asked.
  if (mode == ValidationMode::kEveryProblem) mode = ValidationMode::kFirstRefusal;
  const std::vector<SeasonProblem> problems = ValidateSeasonRules(store, file, mode);
  if (!problems.empty()) {
    RefuseSeason(console, SeasonFileName(store.CurrentYear.view()), problems.front());
  }
}
