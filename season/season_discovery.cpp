#include "season/season_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

std::string YearText(unsigned char code) {
  return std::to_string(1900 + code);
}

}  // namespace

// The season opened is always Year<yyyy>.txt, so a copy such as "Year2005 old.txt" must not
// select 2005.
int YearOfName(std::string_view name) {
  if (name.size() != 12 || !name.starts_with("Year") || !name.ends_with(".txt")) return -1;
  int year = 0;
  for (std::size_t i = 4; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    year = year * 10 + (name[i] - '0');
  }
  return year >= 1900 && year <= 2155 ? year : -1;
}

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

SeasonChoice FindSeasons(const std::string& directory) {
  return FindSeasons(ListSeasonFiles(directory));
}

SeasonChoice FindSeasons(const std::vector<std::string>& names) {
  SeasonChoice choice;
  std::vector<unsigned char> codes;
  for (const std::string& name : names) {
    const int year = YearOfName(name);
    if (year >= 0 && codes.size() < 255) codes.push_back(static_cast<unsigned char>(year - 1900));
  }
  std::sort(codes.begin(), codes.end());

  choice.year.assign(YearText(codes.empty() ? 0 : codes.back()));
  // The 20 latest, so the selected season is always in the list and Up/Down work.
  const std::size_t first = codes.size() > kMaxSeasons ? codes.size() - kMaxSeasons : 0;
  for (std::size_t i = first; i < codes.size(); ++i)
    choice.list.push_back(static_cast<char>(codes[i]));
  return choice;
}

void SwitchSeason(SeasonChoice& choice, SeasonStep step) {
  const std::size_t n = choice.list.size();
  std::size_t p = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if (YearText(static_cast<unsigned char>(choice.list[i - 1])) == choice.year.view()) p = i;
  }
  if (step == SeasonStep::kEarlier) {
    p = p <= 1 ? n : p - 1;
  } else {
    p = p >= n ? 1 : p + 1;
  }
  if (p >= 1 && p <= n)
    choice.year.assign(YearText(static_cast<unsigned char>(choice.list[p - 1])));
}
