#include "season/season_loader.h"

#include <string_view>
#include <utility>

#include "console/screen_helpers.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"

namespace {

constexpr char kSeparator = static_cast<char>(0xC4);

}  // namespace

std::vector<std::uint16_t> FindFirstResultLines(const SeasonFile& file) {
  std::vector<std::uint16_t> found;
  unsigned char previous = 0;  // first character of line i - 1; none before line 1
  bool has_previous = false;
  const std::size_t count = std::min<std::size_t>(file.LineCount(), kMaxLines);
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string_view line = file.LineText(i, 1);
    const unsigned char first = line.empty() ? previous : static_cast<unsigned char>(line[0]);
    if (!line.empty() && first == '0' && has_previous && previous >= 65 && previous <= 122) {
      found.push_back(static_cast<std::uint16_t>(i));
    }
    previous = first;
    has_previous = true;
  }
  return found;
}

void ValidateSeason(SeasonStore& store, TextConsole& console, const std::string& directory) {
  console.IgnoreInterruptKey();
  const std::string name = SeasonFileName(store.CurrentYear.view());
  std::string bytes;
  bool too_large = false;
  if (!ReadWholeFile(directory + "/" + name, bytes, &too_large)) {
    RefuseSeason(console, name,
                 {Severity::kRefusal, 0, 0,
                  too_large ? "subor je vacsi ako 64 MB" : "subor Year200?.txt sa nenasiel.",
                  ReadFailureReason(directory + "/" + name)});
  }
  ValidateSeasonBytes(store, console, std::move(bytes));
}

void ValidateSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes) {
  SeasonFile& file = store.SeasonFile;
  file.open = false;
  file.bytes = std::move(bytes);
  file.IndexLines();
  // The rules live in season_validation, shared with `leaguestats check`.
  const std::vector<SeasonProblem> problems =
      ValidateSeasonRules(store, file, ValidationMode::kFirstRefusal);
  if (!problems.empty()) {
    RefuseSeason(console, SeasonFileName(store.CurrentYear.view()), problems.front());
  }
}

void BindSeasonFile(SeasonStore& store) {
  store.SeasonFile.name = SeasonFileName(store.CurrentYear.view());
}

void CloseSeasonFile(SeasonStore& store) {
  store.SeasonFile.open = false;
}

void IndexResultLines(SeasonStore& store) {
  store.SeasonFile.open = true;
  const std::vector<std::uint16_t> firsts = FindFirstResultLines(store.SeasonFile);
  for (std::size_t k = 0; k < firsts.size() && k < kMaxLeagues; ++k) {
    store.FirstResultLine[k + 1] = firsts[k];
  }
}

void LoadLeagueResults(SeasonStore& store, int league) {
  if (league < 1 || league > store.LeagueCount || league > kMaxLeagues) return;
  SeasonFile& file = store.SeasonFile;
  file.open = true;
  const std::size_t first = store.FirstResultLine[league];
  if (first == 0) return;
  std::size_t c = 0;
  for (std::size_t i = first; i <= file.LineCount() && c < kMaxResultChars; ++i) {
    std::string_view line = file.LineText(i, 255);
    if (line.empty()) break;
    std::string_view contribution;
    if (line[0] == kSeparator) {
      // A separator stands for one whole group, even when its line is shorter than four.
      contribution = "\xC4\xC4\xC4\xC4";
    } else {
      contribution = line.substr(2);
    }
    for (char ch : contribution) {
      if (c == kMaxResultChars) break;
      store.ResultBuffer[++c] = ch;
    }
  }
}
