#include "season/season_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/key_codes.h"

namespace {

std::string YearText(unsigned char code) {
  return std::to_string(1900 + code);
}

// Year of a name that is exactly Year<yyyy>.txt, yyyy from 1900 to 2155, or -1. The season
// opened is always Year<yyyy>.txt, so a copy such as "Year2005 old.txt" must not select 2005.
int YearOfName(std::string_view name) {
  if (name.size() != 12 || !name.starts_with("Year") || !name.ends_with(".txt")) return -1;
  int year = 0;
  for (std::size_t i = 4; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    year = year * 10 + (name[i] - '0');
  }
  return year >= 1900 && year <= 2155 ? year : -1;
}

}  // namespace

std::string SeasonFileName(std::string_view year) {
  return "Year" + std::string(year) + ".txt";
}

std::vector<std::string> ListSeasonFiles(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      // "Year*.txt" needs at least the 8 characters of its two fixed parts.
      if (name.size() < 8 || !name.starts_with("Year") || !name.ends_with(".txt")) continue;
      struct stat st {};
      if (::stat((directory + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void FindSeasons(SeasonStore& store, const std::string& directory) {
  const std::vector<std::string> names = ListSeasonFiles(directory);

  std::vector<unsigned char> codes;
  for (const std::string& name : names) {
    const int year = YearOfName(name);
    if (year >= 0 && codes.size() < 255) codes.push_back(static_cast<unsigned char>(year - 1900));
  }
  std::sort(codes.begin(), codes.end());

  store.CurrentYear.assign(YearText(codes.empty() ? 0 : codes.back()));
  // The 20 latest, so the selected season is always in the list and Up/Down work.
  const std::size_t first = codes.size() > kMaxSeasons ? codes.size() - kMaxSeasons : 0;
  store.SeasonList.clear();
  for (std::size_t i = first; i < codes.size(); ++i)
    store.SeasonList.push_back(static_cast<char>(codes[i]));
}

void SwitchSeason(SeasonStore& store) {
  const std::size_t n = store.SeasonList.size();
  std::size_t p = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if (YearText(static_cast<unsigned char>(store.SeasonList[i - 1])) == store.CurrentYear.view())
      p = i;
  }
  if (store.ArrowIndicator == kArrowUp) {
    p = p <= 1 ? n : p - 1;
  } else if (store.ArrowIndicator == kArrowDown) {
    p = p >= n ? 1 : p + 1;
  }
  store.ArrowIndicator = kArrowNone;
  if (p >= 1 && p <= n)
    store.CurrentYear.assign(YearText(static_cast<unsigned char>(store.SeasonList[p - 1])));
}
