/*
 * Turns directory entries into a sorted list of one-byte year codes and keeps up to 20 of them for
 * the choice. A directory yields file names, the names yield codes, and a run of those codes is
 * stored as characters beside the chosen year's text. Stepping between seasons works on that
 * stored choice alone and does not look at the directory again.
 */
#include "season/season_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kListed = kMaxSeasons;

std::string YearText(unsigned char code) {
  return Year::Counted(Year::kFirst + code).Text();
}

}  // namespace

std::vector<std::string> ListSeasonFiles(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      // "Year*.txt" needs at least the 8 characters of its two fixed parts.
      if (name.size() < 8 || !name.starts_with("Year") || !name.ends_with(".txt")) continue;
      // stat follows symbolic links, so a link to a regular file counts as one.
      struct stat st {};
      if (::stat((directory + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir gives the names in no set order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

SeasonChoice FindSeasons(const std::string& directory) {
  return FindSeasons(ListSeasonFiles(directory));
}

namespace {

// The years of the exact season names, as year - 1900, ascending.
std::vector<unsigned char> SeasonCodes(const std::vector<std::string>& names) {
  std::vector<unsigned char> codes;
  for (const std::string& name : names) {
    const std::optional<Year> year = Year::OfFileName(name);
    if (year && codes.size() < 255) {
      codes.push_back(static_cast<unsigned char>(year->value() - Year::kFirst));
    }
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

void KeepList(SeasonChoice& choice, const std::vector<unsigned char>& codes, std::size_t first) {
  const std::size_t last = std::min(codes.size(), first + kListed);
  for (std::size_t i = first; i < last; ++i) choice.list.push_back(static_cast<char>(codes[i]));
}

}  // namespace

SeasonChoice FindSeasons(const std::vector<std::string>& names) {
  SeasonChoice choice;
  const std::vector<unsigned char> codes = SeasonCodes(names);
  choice.year.assign(YearText(codes.empty() ? 0 : codes.back()));
  // The 20 latest, so the selected season is always in the list and Up/Down work.
  KeepList(choice, codes, codes.size() > kListed ? codes.size() - kListed : 0);
  return choice;
}

SeasonChoice FindSeasons(const std::string& directory, std::string_view year) {
  return FindSeasons(ListSeasonFiles(directory), year);
}

SeasonChoice FindSeasons(const std::vector<std::string>& names, std::string_view year) {
  SeasonChoice choice;
  choice.year.assign(year);
  const std::vector<unsigned char> codes = SeasonCodes(names);
  // Brings the digits to the scale of the codes: "2004" gives 2004, and less 1900 that is 104.
  int target = 0;
  for (char digit : year) target = target * 10 + (digit - '0');
  target -= Year::kFirst;
  // The nearest years always form one run of the sorted list: grow it from where the year
  // stands, one side at a time.
  std::size_t first = static_cast<std::size_t>(
      std::lower_bound(codes.begin(), codes.end(), target) - codes.begin());
  std::size_t end = first;
  while (end - first < kListed && (first > 0 || end < codes.size())) {
    // With the later side used up, the earlier one is taken without reading codes[end]. Otherwise
    // the nearer year wins and a tie goes to the earlier: for 2000 between 1998 and 2002 both
    // distances are 2, so 1998 joins first.
    const bool earlier =
        end == codes.size() || (first > 0 && target - codes[first - 1] <= codes[end] - target);
    if (earlier) {
      --first;
    } else {
      ++end;
    }
  }
  KeepList(choice, codes, first);
  return choice;
}

void SwitchSeason(SeasonChoice& choice, SeasonStep step) {
  const std::size_t n = choice.list.size();
  // Stays 0 when the year is not in the list; a step earlier then lands on the last entry, a step
  // later on the first.
  std::size_t p = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if (YearText(static_cast<unsigned char>(choice.list[i - 1])) == choice.year.view()) p = i;
  }
  if (step == SeasonStep::kEarlier) {
    p = p <= 1 ? n : p - 1;
  } else {
    p = p >= n ? 1 : p + 1;
  }
  // With an empty list n is 0 and p is 0 or 1, so the year stays as it was.
  if (p >= 1 && p <= n)
    choice.year.assign(YearText(static_cast<unsigned char>(choice.list[p - 1])));
}
