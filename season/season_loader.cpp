#include "season/season_loader.h"

#include <string_view>
#include <utility>

#include "console/glyphs.h"
#include "console/screen_helpers.h"
#include "season/season_discovery.h"

namespace {

constexpr char kSeparator = kRuleGlyph;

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
  std::string bytes;
  bool too_large = false;
  if (!ReadWholeFile(directory + "/" + SeasonFileName(store.CurrentYear.view()), bytes,
                     &too_large)) {
    ShowErrorAndExit(console,
                     too_large ? "subor je vacsi ako 64 MB" : "subor Year200?.txt sa nenasiel.");
  }
  ValidateSeasonBytes(store, console, std::move(bytes));
}

void ValidateSeasonBytes(SeasonStore& store, TextConsole& console, std::string bytes) {
  SeasonFile& file = store.SeasonFile;
  file.open = false;
  file.bytes = std::move(bytes);
  file.IndexLines();
  if (file.LineCount() > kMaxLines) ShowErrorAndExit(console, "subor ma viac ako 15000 riadkov");

  // Per league its first line after the name and team lines, 0 if none; slot 0 unused.
  std::vector<std::size_t> first_result(1);
  int l = 0;  // 0 until the first line of a league opens it
  std::uint8_t t = 255;
  bool open = false;
  auto close_league = [&]() {
    // A league without its name line has no teams; 255 would index past every table.
    const std::uint8_t teams = t == 255 ? 0 : t;
    store.TeamCount[l] = teams;
    store.TeamLetters[l].resize(teams);
    if (t == 255) store.Names[l][0].clear();
    open = false;
  };

  for (std::size_t i = 1; i <= file.LineCount(); ++i) {
    const std::string_view line = file.LineText(i, 80);
    if (line.empty()) {
      // Blank lines only separate leagues: one at the start, the end or twice in a row
      // opens no empty league.
      if (open) close_league();
      continue;
    }
    if (!open) {
      if (l == kMaxLeagues) ShowErrorAndExit(console, "subor ma viac ako 24 lig");
      ++l;
      open = true;
      t = 255;
      store.ResultCount[l] = 0;
      first_result.push_back(0);
    }
    if (line.size() == 1) ShowErrorAndExit(console, "V riadku je nejaky znak naviac !");
    if (line[1] == ' ') {
      ++t;  // 255 wraps to 0: the league name line
      if (t > kMaxTeams) ShowErrorAndExit(console, "liga ma viac ako 24 timov");
      if (t == 0) {
        store.Names[l][0].assign(line.substr(2));
        store.TeamLetters[l].clear();
      } else {
        store.TeamLetters[l].resize(t - 1u);
        store.TeamLetters[l].push_back(LowerLetter(line[0]));
        store.Names[l][t].assign(line.substr(2));
      }
      continue;
    }
    if (first_result[l] == 0) first_result[l] = i;
    if (line[0] == kSeparator) {
      store.ResultCount[l] = static_cast<std::uint16_t>(store.ResultCount[l] + 4);
    } else {
      const std::size_t n = line.size() - 2;
      if (n % 4 != 0 && line.back() != '.') {
        ShowErrorAndExit(console, "V riadku je nejaky znak naviac !");
      }
      store.ResultCount[l] = static_cast<std::uint16_t>(store.ResultCount[l] + n);
    }
    // A league's result characters overflow ResultBuffer. The figure in the message is not the
    // limit (kMaxResultChars, 2630): the message is kept byte for byte as users know it.
    if (store.ResultCount[l] > kMaxResultChars) ShowErrorAndExit(console, "dlzka dat > 2212");
  }
  if (open) close_league();
  store.LeagueCount = static_cast<std::uint8_t>(l);

  // The k-th indexed line must be league k's first line after its name and team lines: else
  // later leagues would be paired with the wrong lines, or a load would start past lines that
  // were counted and the count would reach into what an earlier load left in the buffer.
  const std::vector<std::uint16_t> firsts = FindFirstResultLines(file);
  for (int k = 1; k <= l; ++k) {
    const bool found =
        static_cast<std::size_t>(k) <= firsts.size() && firsts[k - 1] == first_result[k];
    if (!found)
      ShowErrorAndExit(console, "nenasiel sa zaciatok vysledkov ligy " + std::to_string(k));
  }
  if (firsts.size() > static_cast<std::size_t>(l)) {
    ShowErrorAndExit(console, "nenasiel sa zaciatok vysledkov ligy " + std::to_string(l));
  }
}
